// The Run command of the main window.
#include "AppFrame.h"

#include "AppBook.h"
#include "MainFrame.h"
#include "RunDocument.h"
#include "ShellGlobals.h"
#include "wxFileList.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

void AppFrame::OnRun(wxCommandEvent&) {
  // The menu state alone is not enough: a queued command or a nested event
  // loop (the save prompt) can bring a Run in while one is going on.
  if (RunInProgress::blocksRun() || !currentEditor)
    return;
  const RunInProgress inProgress;

  if (currentEditor->IsDirty()) {
    const wxString question = wxString::Format(_("Do you want to save changes to %s?"), PagePath());
    switch (wxMessageBox(question, g_appname, wxYES_NO | wxCANCEL | wxICON_QUESTION, this)) {
    case wxYES:
      // Whatever the save did, the Run goes on with the file as it is.
      if (book->GetPageCount() > 0 && !IsUntitled(currentPage))
        SaveCurrent();
      else
        SaveCurrentAs();
      break;
    case wxNO:
      break;
    default:
      return;
    }
  }

  // An untitled page's entry is its name, never a file to read.
  const wxString entry = PagePath();
  const RunRequest request{entry, !wxFileName(entry).IsAbsolute()};
  const wxWeakRef<MainFrame> page(currentEditor);
  page->ResetBoard();
  page->AppendMessageOnBoard(compilationStartedLine(wxDateTime::Now()));
  const RunningDocument running =
      runDocument(*this, waitCursor, walker, request, [page](const wxString& line) {
        if (page)
          page->AppendMessageOnBoard(line);
      });
  runMachine = running.machine;
  runPanel = running.panel;
}

void AppFrame::OnRunUI(wxUpdateUIEvent& event) {
  event.Enable(book && book->GetPageCount() > 0 && !RunInProgress::blocksRun());
}
