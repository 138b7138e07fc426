#pragma once

#include <wx/panel.h>

#include <cstddef>

class wxBoxSizer;
class wxButton;
class wxComboBox;
class wxFlexGridSizer;
class wxKeybPanel;
class wxStaticText;
class WholeTextField;
class wxToggleButton;
struct KeyboardToolUpdate;

// The keyboard control of a control panel: a tool row (zoom reset, lock,
// presets, range, step and value fields, note and breakpoint labels) above
// the keyboard value editor. Change events go to its parent window.
class wxKeyboard : public wxPanel {
public:
  // Window ids of the tool row.
  enum {
    ID_LOCK = 1001,
    ID_ZOOM = 1002,
    ID_MIN = 1003,
    ID_MAX = 1004,
    ID_STEP = 1005,
    ID_VALUE = 1006,
    ID_BREAK = 1007,
    ID_PRESET = 1009,
    ID_NOTE = 1010,
    ID_LOCK_CAPTION = 1012,
    ID_MIN_CAPTION = 1013,
    ID_MAX_CAPTION = 1014,
    ID_STEP_CAPTION = 1015,
    ID_BREAK_CAPTION = 1016,
    ID_NOTE_CAPTION = 1017,
    ID_VALUE_CAPTION = 1018
  };

  // Creation by class name only; builds nothing.
  wxKeyboard();
  // The step plays no part: the editor computes its own. Breakpoint keys and
  // values may be corrected in the caller's arrays.
  wxKeyboard(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             unsigned char numKeys, unsigned char firstNote, float minimum, float maximum,
             float step, std::size_t numBreakpoints, unsigned char* keys, float* values);

  // Value of a key; 255 stands for the current key.
  float GetValue(unsigned char key) const;
  // Replaces the breakpoints and shows the new state; posts no event.
  void SetValues(std::size_t count, unsigned char* keys, float* values);
  void SetFocus() override;
  void SendRefreshEvent();

  wxKeybPanel* GetPanel() const { return panel; }
  int GetControlId() const { return controlId; }

private:
  void OnToggleLock(wxCommandEvent& event);
  void OnZoomReset(wxCommandEvent& event);
  void OnMinChanged(wxCommandEvent& event);
  void OnMaxChanged(wxCommandEvent& event);
  void OnValChanged(wxCommandEvent& event);
  void OnStepChanged(wxCommandEvent& event);
  void OnParamChanged(wxCommandEvent& event);
  void OnPreset(wxCommandEvent& event);

  void ShowUpdate(const KeyboardToolUpdate& update);
  void ShowRangeUpdate(const KeyboardToolUpdate& update);
  bool IsLocked() const;

  int controlId = -1;
  wxWindow* eventTarget = nullptr; // the parent, to which change events are posted
  wxBoxSizer* mainSizer = nullptr;
  wxFlexGridSizer* toolSizer = nullptr;
  wxToggleButton* lockButton = nullptr;
  wxButton* zoomButton = nullptr;
  WholeTextField* minText = nullptr;
  WholeTextField* maxText = nullptr;
  WholeTextField* stepText = nullptr;
  WholeTextField* valueText = nullptr;
  wxStaticText* breakLabel = nullptr;
  wxStaticText* noteLabel = nullptr;
  wxComboBox* presetCombo = nullptr;
  wxKeybPanel* panel = nullptr;

  wxDECLARE_DYNAMIC_CLASS(wxKeyboard);
  wxDECLARE_EVENT_TABLE();
};
