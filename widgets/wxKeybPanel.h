#pragma once

#include "KeybPanelInput.h"
#include "KeyboardModel.h"

#include <wx/scrolwin.h>

#include <cstddef>
#include <vector>

class wxDC;

// The keyboard value editor: a scrollable, zoomable piano keyboard whose keys
// carry one value each, edited through breakpoints with the mouse and keys.
// Posts wxEVT_MULTI_DRAG and wxEVT_MULTI_REFRESH to its event target and sends
// wxEVT_MULTI_VALUE_CHANGED to its owner (its parent, the keyboard control).
class wxKeybPanel : public wxScrolledWindow {
public:
  wxKeybPanel(wxWindow* parent, wxWindow* eventTarget, wxWindowID id, const wxPoint& pos,
              const wxSize& size, long style, unsigned char numKeys, unsigned char firstNote,
              float minimum, float maximum, float step, std::size_t numBreakpoints,
              unsigned char* keys, float* values);

  void SetValues(std::size_t count, unsigned char* keys, float* values);
  void SetMinChanged(double minimum, bool lock);
  void SetMaxChanged(double maximum, bool lock);
  // Value of a key; 255 stands for the current key.
  float GetValue(unsigned char key) const { return m_model.GetValue(key); }

  void SendDragEvent();
  void SendRefreshEvent();

  // Zoom back to 0: the virtual area becomes the client area.
  void ResetZoom();
  int GetZoom() const { return m_input.zoom(); }

  // Horizontal grid lines, the top one included.
  static constexpr int kGridLines = 4;

  // Draws the keyboard, the curve, its breakpoints and the grid into an area
  // of the given (virtual) size.
  void Render(wxDC& dc, const wxSize& size) const;

  KeyboardModel& GetModel() { return m_model; }
  const KeyboardModel& GetModel() const { return m_model; }
  int GetControlId() const { return controlId; }

private:
  void OnEraseBackGround(wxEraseEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  KeyboardView View() const;
  void Apply(const std::vector<KeybEffect>& effects, wxEvent& event);
  void PostEvent(wxEventType type);

  wxWindow* eventTarget; // receives DRAG and REFRESH: the keyboard control's parent
  wxWindow* owner;       // the keyboard control: receives VALUE_CHANGED
  int controlId;
  KeyboardModel m_model;
  KeybPanelInput m_input;

  wxDECLARE_EVENT_TABLE();
};
