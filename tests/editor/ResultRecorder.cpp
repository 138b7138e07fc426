/*
 * Makes a frame the application's top window for its lifetime and restores the previous top window
 * on destruction; it records the id and UTF-8 text of each myEVT_RESULT_SELECTED event it handles.
 */
#include "ResultRecorder.h"

#include "MessageBoard.h"

#include <wx/app.h>

ResultRecorder::ResultRecorder()
    : wxFrame(nullptr, wxID_ANY, "results"), m_previousTop(wxTheApp->GetTopWindow()) {
  Bind(myEVT_RESULT_SELECTED, &ResultRecorder::OnResult, this);
  wxTheApp->SetTopWindow(this);
}

ResultRecorder::~ResultRecorder() { wxTheApp->SetTopWindow(m_previousTop); }

void ResultRecorder::OnResult(wxCommandEvent& event) {
  m_results.push_back(Result{event.GetId(), event.GetString().utf8_string()});
}
