/*
 * Implements the modal hook: it is registered for the object's lifetime, and each Enter records
 * the title, plus the message for message boxes, then returns the stored answer.
 */
#include "DialogRecorder.h"

#include <wx/msgdlg.h>

DialogRecorder::DialogRecorder(int answer) : m_answer(answer) { Register(); }

DialogRecorder::~DialogRecorder() { Unregister(); }

int DialogRecorder::Enter(wxDialog* dialog) {
  Shown shown{dialog->GetTitle().utf8_string(), ""};
  // Other dialogs keep an empty message.
  if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    shown.message = box->GetMessage().utf8_string();
  m_shown.push_back(shown);
  // A returned id other than wxID_NONE becomes the dialog's result without the dialog being shown.
  return m_answer;
}

// Enter changes nothing that needs undoing.
void DialogRecorder::Exit(wxDialog*) {}
