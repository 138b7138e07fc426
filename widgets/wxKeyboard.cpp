/*
 * Builds the keyboard control: a two-row grid of captions and tool controls above a wxKeybPanel
 * that it owns and stretches to fill the rest. Tool handlers pass a field's text and the lock
 * state to a KeyboardToolRow built on the panel's model. ShowUpdate then applies the returned
 * KeyboardToolUpdate: it rewrites only the texts that are set, repaints on request and posts a
 * refresh from this control or from the panel. The panel sends wxEVT_MULTI_VALUE_CHANGED straight
 * to this control to update the note, value and breakpoint displays. Both post to the same parent
 * under the same control id.
 */
#include "wxKeyboard.h"

#include "GridLabel.h"
#include "KeyboardText.h"
#include "KeyboardToolRow.h"
#include "LeastWidth.h"
#include "WholeTextField.h"
#include "WidgetEvents.h"
#include "WindowId.h"
#include "wxKeybPanel.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

constexpr int CELL_BORDER = 2;
constexpr int ROW_GAP = 2;
// The captions and controls arrays each hold this many windows, so the second row lines up under
// the first.
constexpr int COLUMNS = 9;
// Least widths of the tool row's controls.
constexpr int BUTTON_WIDTH = 50;
constexpr int PRESET_WIDTH = 100;
constexpr int FIELD_WIDTH = 80;
constexpr int NOTE_WIDTH = 80;
constexpr int BREAK_WIDTH = 50;

wxStaticText* Caption(wxWindow* parent, wxWindowID id, const char* text) {
  // wxST_NO_AUTORESIZE keeps a later SetLabel from resizing the caption.
  return new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize,
                          wxST_NO_AUTORESIZE); // owned by the parent
}

WholeTextField* Field(wxWindow* parent, wxWindowID id) {
  // With wxTE_PROCESS_ENTER only Enter produces EVT_TEXT_ENTER, which the event table routes;
  // typing alone changes nothing in the model.
  return new WholeTextField(parent, id, wxEmptyString, FIELD_WIDTH,
                            wxTE_PROCESS_ENTER); // owned by the parent
}

// At least BUTTON_WIDTH wide, and as wide as the label needs: the width of
// an exact-fit button, at the height of the others.
void FitButton(wxAnyButton& button) {
  button.SetWindowStyleFlag(button.GetWindowStyleFlag() | wxBU_EXACTFIT);
  button.InvalidateBestSize();
  const int needed = button.GetBestSize().x;
  button.SetWindowStyleFlag(button.GetWindowStyleFlag() & ~wxBU_EXACTFIT);
  // The cached best size would otherwise still be the exact-fit one measured above.
  button.InvalidateBestSize();
  button.SetInitialSize(wxSize(std::max(BUTTON_WIDTH, needed), -1));
}

void SetText(wxTextCtrl* field, const std::optional<std::string>& text) {
  // An unset text leaves the field as it is; ChangeValue sends no text event.
  if (text)
    field->ChangeValue(wxString::FromUTF8(*text));
}

void ShowLabel(wxStaticText* label, const std::optional<std::string>& text) {
  // An unset text keeps the current label.
  if (text)
    label->SetLabel(wxString::FromUTF8(*text));
}

} // namespace

// Together with the default constructor, lets the control be created by class name.
wxIMPLEMENT_DYNAMIC_CLASS(wxKeyboard, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(wxKeyboard, wxPanel)
  EVT_TOGGLEBUTTON(wxKeyboard::ID_LOCK, wxKeyboard::OnToggleLock)
  EVT_BUTTON(wxKeyboard::ID_ZOOM, wxKeyboard::OnZoomReset)
  EVT_TEXT_ENTER(wxKeyboard::ID_MIN, wxKeyboard::OnMinChanged)
  EVT_TEXT_ENTER(wxKeyboard::ID_MAX, wxKeyboard::OnMaxChanged)
  EVT_TEXT_ENTER(wxKeyboard::ID_VALUE, wxKeyboard::OnValChanged)
  EVT_TEXT_ENTER(wxKeyboard::ID_STEP, wxKeyboard::OnStepChanged)
  EVT_COMMAND(wxID_ANY, wxEVT_MULTI_VALUE_CHANGED, wxKeyboard::OnParamChanged)
  EVT_COMBOBOX(wxKeyboard::ID_PRESET, wxKeyboard::OnPreset)
wxEND_EVENT_TABLE()
    // clang-format on

    wxKeyboard::wxKeyboard() = default;

wxKeyboard::wxKeyboard(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, unsigned char numKeys, unsigned char firstNote, float minimum,
                       float maximum, float step, std::size_t numBreakpoints, unsigned char* keys,
                       float* values)
    : wxPanel(parent, toolkitWindowId(id), pos, size, style) {
  // The panel gets this control as owner, the caller's parent as event target and the caller's id,
  // so both post under one id.
  panel = new wxKeybPanel(this, parent, id, wxDefaultPosition, wxDefaultSize,
                          wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER, numKeys, firstNote, minimum,
                          maximum, step, numBreakpoints, keys, values); // owned by this
  controlId = id;
  eventTarget = parent;

  mainSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(mainSizer); // the window owns its sizer
  // COLUMNS columns with ROW_GAP between rows and no gap between columns.
  toolSizer = new wxFlexGridSizer(COLUMNS, ROW_GAP, 0);
  mainSizer->Add(toolSizer, 0, 0, 0);

  // Row 1: captions. Child windows are owned by this control.
  wxWindow* const captions[COLUMNS] = {
      Caption(this, wxID_ANY, "Zoom"),          Caption(this, ID_LOCK_CAPTION, "Lock"),
      Caption(this, wxID_ANY, "Flatten"),       Caption(this, ID_MIN_CAPTION, "Min"),
      Caption(this, ID_MAX_CAPTION, "Max"),     Caption(this, ID_STEP_CAPTION, "Step"),
      Caption(this, ID_VALUE_CAPTION, "Value"), Caption(this, ID_NOTE_CAPTION, "Note"),
      Caption(this, ID_BREAK_CAPTION, "Break")};

  // Row 2: controls.
  zoomButton = new wxButton(this, ID_ZOOM, "1/1", wxDefaultPosition, wxSize(BUTTON_WIDTH, -1));
  FitButton(*zoomButton);
  lockButton = new wxToggleButton(this, ID_LOCK, KeyboardToolRow::LockLabel(false),
                                  wxDefaultPosition, wxSize(BUTTON_WIDTH, -1));
  FitButton(*lockButton);
  presetCombo = new wxComboBox(this, ID_PRESET, wxEmptyString, wxDefaultPosition,
                               wxSize(PRESET_WIDTH, -1), 0, nullptr, wxCB_READONLY);
  minText = Field(this, ID_MIN);
  maxText = Field(this, ID_MAX);
  stepText = Field(this, ID_STEP);
  valueText = Field(this, ID_VALUE);
  valueText->SetBackgroundColour(*wxCYAN);
  noteLabel = new wxStaticText(this, ID_NOTE, wxEmptyString, wxDefaultPosition,
                               wxSize(NOTE_WIDTH, -1), wxST_NO_AUTORESIZE);
  wxFont noteFont = wxNORMAL_FONT->Bold();
  noteFont.SetPointSize(10);
  noteLabel->SetFont(noteFont);
  breakLabel = new wxStaticText(this, ID_BREAK, wxEmptyString, wxDefaultPosition,
                                wxSize(BREAK_WIDTH, -1), wxST_NO_AUTORESIZE);

  wxWindow* const controls[COLUMNS] = {zoomButton, lockButton, presetCombo, minText,   maxText,
                                       stepText,   valueText,  noteLabel,   breakLabel};
  // All captions go in first, then all controls; the sizer fills row by row, so each control lands
  // under its caption.
  for (wxWindow* caption : captions)
    toolSizer->Add(caption, 0, wxALL, CELL_BORDER);
  for (wxWindow* control : controls)
    toolSizer->Add(control, 0, wxALL, CELL_BORDER);

  // Starts locked; SetValue sends no toggle event, so the label is set here as well.
  lockButton->SetValue(true);
  lockButton->SetLabel(KeyboardToolRow::LockLabel(true));
  presetCombo->Append(_("Minimum"));
  presetCombo->Append(_("Middle"));
  presetCombo->Append(_("Maximum"));
  presetCombo->Append(_("Ramp in"));
  presetCombo->Append(_("Ramp out"));
  // PresetBreakpoints reads this selection index: 0 is Minimum and 4 is Ramp out.
  presetCombo->SetSelection(0);
  fitLeastWidth(*presetCombo, PRESET_WIDTH);

  // The lines below dereference the min, max, step, value and break texts without a check, so
  // AllTexts has to set all of them.
  const KeyboardToolUpdate texts = KeyboardToolRow(panel->GetModel()).AllTexts();
  ShowUpdate(texts);
  for (WholeTextField* field : {minText, maxText, stepText, valueText})
    field->FitTexts({*texts.minText, *texts.maxText, *texts.stepText, *texts.valueText});
  fitLeastWidth(*noteLabel, NOTE_WIDTH);
  const KeyboardModel& model = panel->GetModel();
  // Sized for a label built from numKeys and numKeys before the real text goes in.
  breakLabel->SetLabel(KeyboardText::breakpointLabel(model.numKeys(), model.numKeys()));
  fitLeastWidth(*breakLabel, BREAK_WIDTH);
  breakLabel->SetLabel(*texts.breakText);

  // The editor keeps a usable height: its grid labels apart, and no lower
  // than the tool row above it.
  panel->SetMinSize(wxSize(
      -1, std::max(toolSizer->CalcMin().y, labelledGridHeight(*panel, wxKeybPanel::kGridLines))));
  mainSizer->Add(panel, 1, wxEXPAND | wxALL, CELL_BORDER);
  mainSizer->SetSizeHints(this);

  Raise();
  // Key input goes to the editor from the start.
  panel->SetFocus();
}

float wxKeyboard::GetValue(unsigned char key) const {
  // A control made by the default constructor has no panel and reports 0.
  return panel != nullptr ? panel->GetValue(key) : 0.0f;
}

void wxKeyboard::SetValues(std::size_t count, unsigned char* keys, float* values) {
  if (panel == nullptr)
    return;
  panel->SetValues(count, keys, values);
  ShowUpdate(KeyboardToolRow(panel->GetModel()).AllTexts());
  Refresh();
  panel->Refresh();
  // The focus goes back to the editor after the tool row is rewritten.
  panel->SetFocus();
}

void wxKeyboard::SetFocus() {
  if (panel != nullptr)
    panel->SetFocus();
  else
    wxPanel::SetFocus();
}

void wxKeyboard::SendRefreshEvent() {
  if (eventTarget == nullptr || panel == nullptr)
    return;
  auto* event = new wxCommandEvent(wxEVT_MULTI_REFRESH, controlId); // owned by the queue
  event->SetEventObject(this);
  event->SetInt(panel->GetModel().currentKey());
  // The same event the panel posts, except that this control is the event object.
  wxQueueEvent(eventTarget->GetEventHandler(), event);
}

// Needs a control built by the full constructor: lockButton is used unchecked.
bool wxKeyboard::IsLocked() const { return lockButton->GetValue(); }

void wxKeyboard::ShowUpdate(const KeyboardToolUpdate& update) {
  SetText(minText, update.minText);
  SetText(maxText, update.maxText);
  SetText(stepText, update.stepText);
  SetText(valueText, update.valueText);
  ShowLabel(noteLabel, update.noteText);
  ShowLabel(breakLabel, update.breakText);
  if (update.repaint) {
    Refresh();
    panel->Refresh();
    panel->Update();
  }
  // Selects whether the refresh event names this control or the panel as its object.
  switch (update.refresh) {
  case KeyboardToolUpdate::Refresh::FromControl:
    SendRefreshEvent();
    break;
  case KeyboardToolUpdate::Refresh::FromEditor:
    panel->SendRefreshEvent();
    break;
  case KeyboardToolUpdate::Refresh::None:
    break;
  }
}

void wxKeyboard::OnToggleLock(wxCommandEvent& /*event*/) {
  lockButton->SetLabel(KeyboardToolRow::LockLabel(IsLocked()));
  panel->SetFocus();
}

void wxKeyboard::OnZoomReset(wxCommandEvent& /*event*/) { panel->ResetZoom(); }

void wxKeyboard::OnMinChanged(wxCommandEvent& /*event*/) {
  ShowRangeUpdate(KeyboardToolRow(panel->GetModel())
                      .OnMinChanged(minText->GetValue().utf8_string(), IsLocked()));
}

void wxKeyboard::OnMaxChanged(wxCommandEvent& /*event*/) {
  ShowRangeUpdate(KeyboardToolRow(panel->GetModel())
                      .OnMaxChanged(maxText->GetValue().utf8_string(), IsLocked()));
}

// A range field whose text is no number changes nothing, the focus included.
void wxKeyboard::ShowRangeUpdate(const KeyboardToolUpdate& update) {
  ShowUpdate(update);
  // The focus moves only when the update asks for a refresh.
  if (update.refresh != KeyboardToolUpdate::Refresh::None)
    panel->SetFocus();
}

void wxKeyboard::OnValChanged(wxCommandEvent& /*event*/) {
  ShowUpdate(KeyboardToolRow(panel->GetModel())
                 .OnValChanged(valueText->GetValue().utf8_string(), IsLocked()));
  panel->SetFocus();
}

void wxKeyboard::OnStepChanged(wxCommandEvent& /*event*/) {
  ShowUpdate(KeyboardToolRow(panel->GetModel()).OnStepChanged(stepText->GetValue().utf8_string()));
  panel->SetFocus();
}

void wxKeyboard::OnParamChanged(wxCommandEvent& event) {
  // The int picks the display: 0 note label, 1 value field, 2 breakpoint label; other values
  // change nothing.
  switch (event.GetInt()) {
  case 0:
    noteLabel->SetLabel(event.GetString());
    break;
  case 1:
    valueText->ChangeValue(event.GetString());
    break;
  case 2:
    breakLabel->SetLabel(event.GetString());
    break;
  default:
    break;
  }
}

void wxKeyboard::OnPreset(wxCommandEvent& /*event*/) {
  wxMessageDialog question(
      this, _("This operation will change the current configuration; do you want to continue?"),
      _("Flatten status"), wxYES_NO | wxICON_QUESTION);
  // Any answer but yes leaves the breakpoints untouched.
  if (question.ShowModal() != wxID_YES)
    return;
  KeyboardToolRow rules(panel->GetModel());
  // Two zeroed breakpoints for PresetBreakpoints to fill; when it returns false, nothing changes.
  unsigned char keys[2] = {};
  float values[2] = {};
  if (!rules.PresetBreakpoints(presetCombo->GetSelection(), keys, values))
    return;
  panel->SetValues(2, keys, values);
  ShowUpdate(rules.AfterPreset());
  panel->SetFocus();
}
