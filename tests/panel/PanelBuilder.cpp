/*
 * Test helper that assembles a virtual machine and its control panel in code: variables, notebook
 * pages with one framed row sizer each, and controls. Each control is registered with the machine
 * under its id as a variable, a control variable and a callback, and with the panel under the same
 * id. The builder owns the machine until show(), which saves the layout, sets g_running, shows the
 * panel and gives up ownership. The panel is held through a weak reference, so the destructor
 * destroys it only if it still exists. Controls must be added between beginPage() and endPage(),
 * because they use the current page and the top of the context's sizer stack.
 */
#include "PanelBuilder.h"

#include "BaseDialog.h"
#include "EventPump.h"
#include "GUIParameters.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "ShellGlobals.h"
#include "StatusValue.h"
#include "TreeBuilder.h"
#include "VirtualMachine.h"
#include "WindowId.h"
#include "wxEnvelope.h"
#include "wxKeyboard.h"
#include "wxRealSlider.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// Each spec is parsed with tree::parse in the order given, so the statements keep that order; an
// empty list yields an empty StatementList.
StatementList statements(std::initializer_list<const char*> specs) {
  StatementList list;
  for (const char* spec : specs)
    list.push_back(tree::parse(spec));
  return list;
}

// The machine is created in the initializer because the panel's constructor takes a raw pointer to
// it; m_machine keeps pointing at it after show() releases the unique_ptr.
PanelBuilder::PanelBuilder(wxWindow* parent, const std::string& documentPath)
    : m_ownedMachine(std::make_unique<VirtualMachine>(documentPath)) {
  m_machine = m_ownedMachine.get();
  m_panel = new BaseDialog(
      parent, wxEmptyString, wxDefaultPosition, wxDefaultSize,
      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, m_machine);
}

// m_panel is a weak reference, so it is already null when the panel destroyed itself (as after a
// close confirmed with Yes), and Destroy is only called on a live panel. The flush lets the
// deferred destruction run inside this body, before m_ownedMachine (still set when show() was
// never called) deletes the machine the panel points to. g_running is cleared whatever state the
// panel left it in.
PanelBuilder::~PanelBuilder() {
  if (m_panel)
    m_panel->Destroy();
  EventPump::flush();
  g_running = false;
}

// The real variable is registered under its own name; channel, range and start value are passed on
// to RealNumber unchanged.
void PanelBuilder::addReal(const std::string& name, long channel, float min, float max,
                           float value) {
  m_machine->addVar(name, std::make_unique<RealNumber>(name, channel, min, max, value));
}

void PanelBuilder::addInteger(const std::string& name, long channel, long min, long max,
                              long value) {
  m_machine->addVar(name, std::make_unique<IntegerNumber>(name, channel, min, max, value));
}

// The page is created on the panel's user notebook but is only appended in endPage().
// allocSizer(1, false, true, ...) pushes a framed horizontal sizer captioned like the page, and
// every later add* call fills it through sizers.top().
wxPanel* PanelBuilder::beginPage(const std::string& caption) {
  m_caption = caption;
  m_page = new wxPanel(m_panel->getBook());
  m_context = std::make_unique<GUIParameters>(m_page, m_panel.get());
  m_context->allocSizer(1, false, true, wxEXPAND | wxALL, caption);
  return m_page;
}

// This needs a preceding beginPage(), because m_context is null otherwise. Popping the frame
// leaves only the main sizer, which the page takes over; the page is then appended under the
// caption saved in beginPage(), and the context is dropped.
void PanelBuilder::endPage() {
  m_context->sizers.pop();
  m_page->SetSizer(m_context->mainSizer);
  m_panel->addPage(m_page, m_caption);
  m_context.reset();
}

wxRealSlider* PanelBuilder::addSlider(const std::string& name, float min, float max, float value,
                                      StatementList callback) {
  // Slider ids count up from 1 for each builder, so the first slider is 1 and the second is 2. The
  // same id keys the machine's variable, control variable and callback, and both panel registries.
  // Unlike the other controls, the slider and its box use the raw id as their window id.
  const int id = m_sliderId++;
  m_machine->addVar(
      name, std::make_unique<StatusValue>(name, value, SUBTYPE_SLIDER, static_cast<unsigned>(id)));
  m_machine->addControlVar(id, name);
  m_machine->addCallback(id, std::move(callback));
  auto* slider = new wxRealSlider(m_page, id, value, min, max, wxDefaultPosition, wxSize(200, -1),
                                  wxSL_HORIZONTAL | wxSL_AUTOTICKS, wxString::FromUTF8(name));
  // The box starts with the value in %f form (0.5 shows as 0.500000). It is registered in the text
  // registry under the slider's id, which is what valueBox() looks up.
  auto* box = new wxTextCtrl(m_page, id, wxString::Format("%f", static_cast<double>(value)),
                             wxDefaultPosition, wxSize(80, -1), wxTE_PROCESS_ENTER);
  m_panel->addSlider(id, slider);
  m_panel->addTextCtrl(id, box);
  // The slider takes the spare width (proportion 1), while the 80-pixel box keeps its size and is
  // centred vertically beside it.
  m_context->sizers.top()->Add(slider->GetBaseClass(), 1, wxEXPAND | wxALL, 2);
  m_context->sizers.top()->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  return slider;
}

wxTextCtrl* PanelBuilder::valueBox(int sliderId) const { return m_panel->getTextCtrl(sliderId); }

wxButton* PanelBuilder::addButton(const std::string& label, StatementList callback) {
  // Buttons get only a callback and no variable; the callback is keyed by the id itself, while the
  // window is created with toolkitWindowId(id).
  const int id = m_buttonId++;
  m_machine->addCallback(id, std::move(callback));
  auto* button = new wxButton(m_page, toolkitWindowId(id), wxString::FromUTF8(label));
  m_context->sizers.top()->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  return button;
}

wxComboBox* PanelBuilder::addCombo(const std::string& name, const std::vector<std::string>& entries,
                                   StatementList callback) {
  // The combo's variable starts at 0.0. The box shows the first entry, or an empty text for an
  // empty list, and wxCB_READONLY keeps the choice to the listed entries.
  const int id = m_comboId++;
  m_machine->addVar(
      name, std::make_unique<StatusValue>(name, 0.0f, SUBTYPE_COMBO, static_cast<unsigned>(id)));
  m_machine->addControlVar(id, name);
  m_machine->addCallback(id, std::move(callback));
  wxArrayString choices;
  for (const std::string& entry : entries)
    choices.Add(wxString::FromUTF8(entry));
  auto* combo =
      new wxComboBox(m_page, toolkitWindowId(id), choices.empty() ? wxString() : choices[0],
                     wxDefaultPosition, wxDefaultSize, choices, wxCB_READONLY);
  m_panel->addCombo(id, combo);
  m_context->sizers.top()->Add(combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  return combo;
}

wxTextCtrl* PanelBuilder::addText(const std::string& name, StatementList callback) {
  const int id = m_textId++;
  m_machine->addVar(
      name, std::make_unique<StatusValue>(name, 0.0f, SUBTYPE_TEXT, static_cast<unsigned>(id)));
  m_machine->addControlVar(id, name);
  m_machine->addCallback(id, std::move(callback));
  // The initial text "0.000000" is the %f form of the 0.0 the variable starts with.
  auto* text = new wxTextCtrl(m_page, toolkitWindowId(id), "0.000000", wxDefaultPosition,
                              wxDefaultSize, wxTE_PROCESS_ENTER);
  m_panel->addTextCtrl(id, text);
  m_context->sizers.top()->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  return text;
}

namespace {

// Adds one status variable of the given subtype tied to the control id; the keyboard and envelope
// builders call it once for each sub-value.
void addStatus(VirtualMachine& machine, const std::string& name, float value, enum subType type,
               int id) {
  machine.addVar(name, std::make_unique<StatusValue>(name, value, type, static_cast<unsigned>(id)));
}

} // namespace

wxKeyboard* PanelBuilder::addKeyboard(const std::string& name, unsigned char keys, float min,
                                      float max, StatementList callback, StatementList refresh) {
  const int id = m_keyboardId++;
  // Breakpoints at both ends: the keys rise evenly from min to max.
  unsigned char breakpointKeys[] = {0, static_cast<unsigned char>(keys - 1)};
  float breakpointValues[] = {min, max};
  auto* keyboard = new wxKeyboard(m_page, id, wxDefaultPosition, wxSize(400, 160), 0, keys, 36, min,
                                  max, 0.01f, 2, breakpointKeys, breakpointValues);
  // Besides name and name_current, one variable is added per key, name_0 up to name_<keys-1>. With
  // 12 keys that makes 14 variables, all tied to the same id.
  addStatus(*m_machine, name, 0.0f, SUBTYPE_KEYBOARD, id);
  addStatus(*m_machine, name + "_current", 0.0f, SUBTYPE_KEYBOARD, id);
  for (int key = 0; key < keys; ++key)
    addStatus(*m_machine, name + "_" + std::to_string(key), 0.0f, SUBTYPE_KEYBOARD, id);
  m_machine->addControlVar(id, name);
  m_machine->addCallback(id, std::move(callback));
  // The refresh statements are keyed at id + KEYBOARD_REFRESH_OFFSET, so they do not replace the
  // key callback stored under id.
  m_machine->addCallback(id + KEYBOARD_REFRESH_OFFSET, std::move(refresh));
  m_panel->addKeyboard(id, keyboard);
  m_context->sizers.top()->Add(keyboard, 1, wxEXPAND | wxALL, 2);
  return keyboard;
}

wxEnvelope* PanelBuilder::addEnvelope(const std::string& name, const std::vector<float>& levels,
                                      const std::vector<unsigned>& times, StatementList callback) {
  const int id = m_envelopeId++;
  // The segment count is times.size() narrowed to unsigned char and given twice to wxEnvelope;
  // levels and times are passed on as raw arrays.
  const auto segments = static_cast<unsigned char>(times.size());
  auto* envelope = new wxEnvelope(m_page, id, wxDefaultPosition, wxSize(400, 160), 0, segments,
                                  segments, levels.data(), times.data());
  addStatus(*m_machine, name, 0.0f, SUBTYPE_ENVELOPE, id);
  addStatus(*m_machine, name + "_current", 0.0f, SUBTYPE_ENVELOPE, id);
  // Points run from 0 to 2 * segments inclusive, so 3 segments give name_0 to name_6 (seven
  // variables), plus name and name_current.
  for (unsigned point = 0; point <= 2u * segments; ++point)
    addStatus(*m_machine, name + "_" + std::to_string(point), 0.0f, SUBTYPE_ENVELOPE, id);
  m_machine->addControlVar(id, name);
  m_machine->addCallback(id, std::move(callback));
  m_panel->addEnvelope(id, envelope);
  m_context->sizers.top()->Add(envelope, 1, wxEXPAND | wxALL, 2);
  return envelope;
}

// The steps follow the Run sequence. Releasing ownership comes last and leaves m_machine pointing
// at the machine, so machine() keeps working; from then on the destructor only destroys the panel.
void PanelBuilder::show() {
  m_panel->saveLayout();
  g_running = true;
  m_panel->Show();
  m_ownedMachine.release(); // the panel deletes it from now on
}
