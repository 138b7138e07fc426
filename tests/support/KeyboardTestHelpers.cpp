/*
 * Helpers for the keyboard's tool row. A modal dialog hook answers each dialog with a fixed result
 * without showing it. The other functions find tool-row windows by id, throwing when an id has no
 * window, and drive them as a user would. The preset and lock helpers change the control's value
 * first and then process the matching command event synchronously through the control's own
 * handler.
 */
#include "KeyboardTestHelpers.h"

#include "WidgetTestHelpers.h"
#include "wxKeyboard.h"

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <stdexcept>

namespace keyboardtest {

DialogAnswerer::DialogAnswerer(int answer) : m_answer(answer) { Register(); }

DialogAnswerer::~DialogAnswerer() { Unregister(); }

int DialogAnswerer::Enter(wxDialog* dialog) {
  ++m_asked;
  // Only message boxes give up a message and title here; other dialogs are counted but leave the
  // remembered text unchanged.
  if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
    m_message = box->GetMessage();
    m_title = box->GetTitle();
  }
  return m_answer;
}

void DialogAnswerer::Exit(wxDialog* /*dialog*/) {}

namespace {

wxWindow& child(const wxKeyboard& keyboard, int id) {
  wxWindow* window = keyboard.FindWindow(id);
  if (window == nullptr)
    throw std::runtime_error("no tool-row window " + std::to_string(id));
  return *window;
}

} // namespace

wxString toolText(const wxKeyboard& keyboard, int id) {
  wxWindow& window = child(keyboard, id);
  // Entry-style controls report their text through wxTextEntry; buttons and labels report it
  // through their label.
  if (auto* entry = dynamic_cast<wxTextEntry*>(&window))
    return entry->GetValue();
  return window.GetLabel();
}

void enterText(wxKeyboard& keyboard, int id, const wxString& text) {
  ::enterText(&dynamic_cast<wxTextCtrl&>(child(keyboard, id)), text);
}

void choosePreset(wxKeyboard& keyboard, int index) {
  auto& combo = dynamic_cast<wxComboBox&>(child(keyboard, wxKeyboard::ID_PRESET));
  combo.SetSelection(index);
  wxCommandEvent chosen(wxEVT_COMBOBOX, wxKeyboard::ID_PRESET);
  chosen.SetEventObject(&combo);
  chosen.SetInt(index);
  combo.GetEventHandler()->ProcessEvent(chosen);
}

void toggleLock(wxKeyboard& keyboard) {
  auto& lock = dynamic_cast<wxToggleButton&>(child(keyboard, wxKeyboard::ID_LOCK));
  lock.SetValue(!lock.GetValue());
  wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, wxKeyboard::ID_LOCK);
  toggled.SetEventObject(&lock);
  toggled.SetInt(lock.GetValue() ? 1 : 0);
  lock.GetEventHandler()->ProcessEvent(toggled);
}

} // namespace keyboardtest
