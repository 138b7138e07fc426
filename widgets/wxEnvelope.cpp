/*
 * Builds text fields for each segment's start level, time and end level, a column of max, step and
 * min fields, and a drawing panel, all around an EnvelopeModel. Field edits committed with Enter
 * and keys pressed on the panel go to the model. After a committed edit or a key that the model
 * accepts, the fields are rewritten from the model, the panel is repainted and wxEVT_ENV_REFRESH
 * is queued to the parent with the current point. Focus goes back to the drawing panel after each
 * edit, so that keys keep reaching it.
 */
#include "wxEnvelope.h"

#include "EnvelopeGeometry.h"
#include "GridLabel.h"
#include "WholeTextField.h"
#include "WidgetEvents.h"
#include "WindowId.h"
#include "wxEnvPanel.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// All fields of one row share an id; EditRow tells them apart by the event's source window.
enum {
  ID_MAX = 1001,
  ID_MIN = 1002,
  ID_STEP = 1003,
  ID_PANEL = 1004,
  ID_START = 1005,
  ID_TIME = 1006,
  ID_END = 1007
};

constexpr int kFieldWidth = 40;

} // namespace

wxIMPLEMENT_CLASS(wxEnvelope, wxPanel);

// The window gets an id that the toolkit accepts, while controlId keeps the caller's id for the
// events posted to the parent.
wxEnvelope::wxEnvelope(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                       unsigned char segments, unsigned char sustain, const float* levels,
                       const unsigned int* times)
    : wxPanel(parent, toolkitWindowId(id), pos, size, style, "panel"), controlId(id),
      eventTarget(parent), model(segments, sustain, levels, times) {
  const unsigned n = model.segments();
  for (unsigned k = 0; k < n; ++k) {
    startTexts.push_back(CreateField(ID_START));
    timeTexts.push_back(CreateField(ID_TIME));
    endTexts.push_back(CreateField(ID_END));
  }

  mainSizer = new wxBoxSizer(wxHORIZONTAL);
  // Three rows with one column per segment, filled row by row: all starts, then all times, then
  // all ends.
  segmentGrid = new wxGridSizer(3, static_cast<int>(n), 0, 0);
  for (const auto* row : {&startTexts, &timeTexts, &endTexts})
    for (wxTextCtrl* field : *row)
      segmentGrid->Add(field, 0, wxALIGN_CENTER);
  rangeColumn = new wxGridSizer(3, 1, 0, 0);
  maxText = CreateField(ID_MAX);
  rangeColumn->Add(maxText, 0, wxALIGN_RIGHT);
  stepText = CreateField(ID_STEP);
  rangeColumn->Add(stepText, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  minText = CreateField(ID_MIN);
  rangeColumn->Add(minText, 0, wxALIGN_RIGHT | wxALIGN_BOTTOM);
  panel = new wxEnvPanel(this, ID_PANEL);

  // The fields get their texts before FitFields, since it measures the widest of them.
  ShowValues();
  FitFields();
  // A drawing area at least as high as its grid labels need, and as wide.
  const int least = labelledGridHeight(*panel, EnvelopeGeometry::kLevelLines);
  panel->SetMinSize(wxSize(least, least));

  mainSizer->Add(segmentGrid, 0, wxALL, 2);
  mainSizer->Add(5, 5);
  mainSizer->Add(rangeColumn, 0, wxEXPAND | wxALL, 2);
  mainSizer->Add(panel, 1, wxEXPAND);
  SetSizer(mainSizer);
  // Fit sizes the control to its contents, and SetSizeHints makes that size its least size.
  mainSizer->Fit(this);
  mainSizer->SetSizeHints(this);
  panel->SetFocus();
}

// GTK 3 pads its entries: the 40 pixels go to the text, so a level stays
// readable.
WholeTextField* wxEnvelope::CreateField(int id) {
  auto* field =
      new WholeTextField(this, id, wxEmptyString, kFieldWidth, wxTE_PROCESS_ENTER); // owned by this
  // The least width becomes what the entry needs around 40 pixels of text, margins included.
  field->FitWidth(field->GetSizeFromTextSize(kFieldWidth).x);
  return field;
}

// Every field as wide as the widest text that the fields show.
void wxEnvelope::FitFields() {
  std::vector<WholeTextField*> fields{maxText, stepText, minText};
  for (const auto* row : {&startTexts, &timeTexts, &endTexts})
    fields.insert(fields.end(), row->begin(), row->end());
  // The widest text is found once, then fitted into every field, which measures it in its own font
  // and only ever grows.
  wxTextCtrl* widest =
      *std::max_element(fields.begin(), fields.end(), [](const wxTextCtrl* a, const wxTextCtrl* b) {
        return a->GetTextExtent(a->GetValue()).x < b->GetTextExtent(b->GetValue()).x;
      });
  const wxString text = widest->GetValue();
  for (WholeTextField* field : fields)
    field->FitTexts({text});
}

void wxEnvelope::SetValues(const std::vector<float>& levels, const std::vector<double>& times) {
  model.setValues(levels, times);
  ShowValues();
  Repaint();
  // SetFocus here is this class's override, which focuses the drawing panel.
  SetFocus();
}

void wxEnvelope::GetValues(std::vector<float>& levels, std::vector<unsigned int>& times) const {
  model.getValues(levels, times);
}

void wxEnvelope::ShowValues() {
  const EnvelopeModel::FieldTexts texts = model.fieldTexts();
  maxText->ChangeValue(wxString::FromUTF8(texts.max));
  stepText->ChangeValue(wxString::FromUTF8(texts.step));
  minText->ChangeValue(wxString::FromUTF8(texts.min));
  // The three rows hold one field per segment, so the size of startTexts serves for all of them.
  for (size_t k = 0; k < startTexts.size(); ++k) {
    startTexts[k]->ChangeValue(wxString::FromUTF8(texts.starts[k]));
    timeTexts[k]->ChangeValue(wxString::FromUTF8(texts.times[k]));
    endTexts[k]->ChangeValue(wxString::FromUTF8(texts.ends[k]));
  }
}

void wxEnvelope::SetFocus() { panel->SetFocus(); }

void wxEnvelope::OnChar(wxKeyEvent& event) {
  using Key = EnvelopeModel::Key;
  bool known = true;
  Key key = Key::PreviousPoint;
  switch (event.GetKeyCode()) {
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP:
    key = Key::PreviousPoint;
    break;
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN:
    key = Key::NextPoint;
    break;
  case 'W':
  case 'w':
    key = Key::Raise;
    break;
  case 'Z':
  case 'z':
    key = Key::Lower;
    break;
  case 'D':
  case 'd':
    key = Key::Lengthen;
    break;
  case 'A':
  case 'a':
    key = Key::Shorten;
    break;
  default:
    known = false;
  }
  // Shift goes to the model with the key; the panel is repainted after every key, whether the
  // model took it or not.
  if (known && model.pressKey(key, event.ShiftDown())) {
    ShowValues();
    PostRefresh();
  }
  Repaint();
}

void wxEnvelope::OnMouse(wxMouseEvent& event) {
  // Mouse events queued by the panel carry it as their object; mouse events on the rest of the
  // control leave the focus where it is.
  if (event.GetEventObject() == panel)
    panel->SetFocus();
}

void wxEnvelope::OnMinChanged(wxCommandEvent&) { Edit(EnvelopeModel::Field::Min, 0, minText); }

void wxEnvelope::OnMaxChanged(wxCommandEvent&) { Edit(EnvelopeModel::Field::Max, 0, maxText); }

void wxEnvelope::OnStepChanged(wxCommandEvent&) { Edit(EnvelopeModel::Field::Step, 0, stepText); }

void wxEnvelope::OnStartChanged(wxCommandEvent& event) {
  EditRow(EnvelopeModel::Field::Start, startTexts, event);
}

void wxEnvelope::OnTimeChanged(wxCommandEvent& event) {
  EditRow(EnvelopeModel::Field::Time, timeTexts, event);
}

void wxEnvelope::OnEndChanged(wxCommandEvent& event) {
  EditRow(EnvelopeModel::Field::End, endTexts, event);
}

// The fields of a row share one id: the source window tells the segment.
void wxEnvelope::EditRow(EnvelopeModel::Field field, const std::vector<WholeTextField*>& row,
                         const wxCommandEvent& event) {
  // An event from a window outside the row edits nothing.
  const auto found = std::find(row.begin(), row.end(), event.GetEventObject());
  if (found != row.end())
    Edit(field, static_cast<unsigned>(found - row.begin()), *found);
}

void wxEnvelope::Edit(EnvelopeModel::Field field, unsigned segment, const wxTextCtrl* source) {
  // The field's text reaches the model as UTF-8.
  const EnvelopeModel::EditOutcome outcome =
      model.editField(field, segment, source->GetValue().ToStdString(wxConvUTF8));
  // The fields are rewritten even when the edit is not committed, so the edited field shows the
  // model's text again.
  ShowValues();
  if (outcome == EnvelopeModel::EditOutcome::Committed) {
    PostRefresh();
    Repaint();
  }
  panel->SetFocus();
}

void wxEnvelope::PostRefresh() {
  // The event is queued to the parent, which owns it from then on; its int is the current point.
  auto* event = new wxCommandEvent(wxEVT_ENV_REFRESH, controlId);
  event->SetEventObject(this);
  event->SetInt(static_cast<int>(model.currentPoint()));
  wxQueueEvent(eventTarget, event);
}

void wxEnvelope::Repaint() {
  // Update paints at once instead of waiting for the next paint event.
  panel->Refresh();
  panel->Update();
}

// Event table (unformatted to the end of the file).
// clang-format off
wxBEGIN_EVENT_TABLE(wxEnvelope, wxPanel)
  EVT_CHAR(wxEnvelope::OnChar)
  EVT_MOUSE_EVENTS(wxEnvelope::OnMouse)
  EVT_TEXT_ENTER(ID_MIN, wxEnvelope::OnMinChanged)
  EVT_TEXT_ENTER(ID_MAX, wxEnvelope::OnMaxChanged)
  EVT_TEXT_ENTER(ID_STEP, wxEnvelope::OnStepChanged)
  EVT_TEXT_ENTER(ID_START, wxEnvelope::OnStartChanged)
  EVT_TEXT_ENTER(ID_TIME, wxEnvelope::OnTimeChanged)
  EVT_TEXT_ENTER(ID_END, wxEnvelope::OnEndChanged)
wxEND_EVENT_TABLE()
