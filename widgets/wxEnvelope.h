#pragma once

#include "EnvelopeModel.h"

#include <wx/panel.h>

#include <vector>

class wxBoxSizer;
class wxEnvPanel;
class wxGridSizer;
class WholeTextField;
class wxTextCtrl;

// Envelope editor of the control panel: a start level and up to eight
// segments edited through a row of fields and keys on a drawing area. Every
// edit queues wxEVT_ENV_REFRESH (id: the control id, int: the current
// point) on the parent window.
class wxEnvelope : public wxPanel {
public:
  // levels: segments + 1 values, the start level first; times: one per
  // segment. Both are copied.
  wxEnvelope(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
             unsigned char segments, unsigned char sustain, const float* levels,
             const unsigned int* times);

  // Replaces all levels and times (values from a snapshot) without posting
  // an event; see EnvelopeModel::setValues.
  void SetValues(const std::vector<float>& levels, const std::vector<double>& times);
  // Fills segments + 1 levels and segments times.
  void GetValues(std::vector<float>& levels, std::vector<unsigned int>& times) const;
  // Rewrites every field from the values.
  void ShowValues();
  // The focus goes to the drawing area.
  void SetFocus() override;

  // The control id given at construction; the window id when the toolkit
  // accepts it as one.
  int GetControlId() const { return controlId; }
  unsigned GetSegments() const { return model.segments(); }
  const EnvelopeModel& GetModel() const { return model; }
  wxEnvPanel* GetDrawingArea() const { return panel; }

private:
  void OnChar(wxKeyEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnMinChanged(wxCommandEvent& event);
  void OnMaxChanged(wxCommandEvent& event);
  void OnStepChanged(wxCommandEvent& event);
  void OnStartChanged(wxCommandEvent& event);
  void OnTimeChanged(wxCommandEvent& event);
  void OnEndChanged(wxCommandEvent& event);

  WholeTextField* CreateField(int id);
  void FitFields();
  void Edit(EnvelopeModel::Field field, unsigned segment, const wxTextCtrl* source);
  void EditRow(EnvelopeModel::Field field, const std::vector<WholeTextField*>& row,
               const wxCommandEvent& event);
  void PostRefresh();
  void Repaint();

  int controlId;
  wxWindow* eventTarget;
  wxBoxSizer* mainSizer = nullptr;
  wxGridSizer* segmentGrid = nullptr;
  wxGridSizer* rangeColumn = nullptr;
  WholeTextField* minText = nullptr;
  WholeTextField* maxText = nullptr;
  WholeTextField* stepText = nullptr;
  std::vector<WholeTextField*> startTexts;
  std::vector<WholeTextField*> timeTexts;
  std::vector<WholeTextField*> endTexts;
  wxEnvPanel* panel = nullptr;
  EnvelopeModel model;

  wxDECLARE_CLASS(wxEnvelope);
  wxDECLARE_EVENT_TABLE();
};
