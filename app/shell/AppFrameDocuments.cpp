/*
 * Manages the document pages of the main frame: the book control holds one MainFrame editor per
 * page, and pageList holds each page's path at the same index, so every add, remove or rename
 * touches both together. currentPage and currentEditor track the selected page, and PageHasChanged
 * resyncs them from the book's selection. pageChanging is raised around selection changes made
 * here so OnPageChange ignores them. A page counts as untitled when its tab text contains the
 * translated NONAME. Opening, saving and closing meet in FileOpen, SaveCurrent, SaveCurrentAs and
 * ClosePage, and OnClose closes every page and vetoes if one close is cancelled.
 */
#include "AppFrame.h"

#include "AllWindows.h"
#include "AppBook.h"
#include "CommandIds.h"
#include "DocumentChooser.h"
#include "DropTargets.h"
#include "FrameList.h"
#include "MainFrame.h"
#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "wxFileList.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <climits>

namespace {

constexpr long PAGE_STYLE = wxTAB_TRAVERSAL | wxNO_BORDER; // 2304, as every page is built

// Absolute, normalised form of path; letter case kept.
wxString fullPath(const wxString& path) {
  wxFileName name(path);
  // Environment variables, dots, tilde, relative paths and shortcuts are resolved, so two
  // spellings of one file give one string for FindPage to match.
  name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                 wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
  return name.GetFullPath();
}

} // namespace

void AppFrame::Notice(const wxString& message) {
  // While the frame is hidden, messages are kept in heldNotices instead of opening a box over an
  // unseen window.
  if (!IsShown()) {
    heldNotices.Add(message);
    return;
  }
  wxMessageBox(message, g_appname, wxOK | wxICON_EXCLAMATION, this);
}

// The counter only grows, so names stay distinct in this frame even after pages close; the third
// call gives the translated NONAME followed by "3.tmc".
wxString AppFrame::NextUntitledName() {
  ++untitledCount;
  return wxGetTranslation(NONAME) + wxString::Format("%d.tmc", untitledCount);
}

bool AppFrame::IsUntitled(int index) const {
  // An out-of-range index, including -1 when no page is selected, counts as titled.
  if (index < 0 || index >= static_cast<int>(book->GetPageCount()))
    return false;
  return book->GetPageText(static_cast<size_t>(index)).Contains(wxGetTranslation(NONAME));
}

int AppFrame::FindPage(const wxString& path) const {
  // Exact string comparison, so callers pass paths already run through fullPath.
  for (int i = 0; i < pageList->GetCount(); ++i) {
    if (pageList->GetEntry(i) == path)
      return i;
  }
  return -1;
}

wxString AppFrame::PagePath() const {
  if (currentPage < 0 || currentPage >= pageList->GetCount())
    return wxEmptyString;
  return pageList->GetEntry(currentPage);
}

void AppFrame::FocusPage() {
  if (!currentEditor)
    return;
  // activating is true only while SetFocus runs.
  activating = true;
  currentEditor->GetEditor()->SetFocus();
  activating = false;
}

MainFrame* AppFrame::AddPage(const wxString& tabText, const wxString& path) {
  auto* page =
      new MainFrame(book, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, PAGE_STYLE);
  page->SetDropTarget(new DropTargets(this));
  // currentEditor and currentPage are set before book->AddPage selects the new page, and
  // pageChanging keeps OnPageChange out; with two pages open the new one gets index 2.
  currentEditor = page;
  currentPage = static_cast<int>(book->GetPageCount());
  pageChanging = true;
  book->AddPage(page, tabText, true);
  pageChanging = false;
  // Appending the path last keeps pageList's index equal to the book's index for the new page.
  pageList->Add(path);
  return page;
}

void AppFrame::NewPage() {
  // The untitled name serves as both tab text and page-list entry.
  const wxString name = NextUntitledName();
  AddPage(name, name);
}

void AppFrame::ShowPage(int index) {
  pageChanging = true;
  // Only the visible selection changes; currentPage and currentEditor are left for the caller to
  // set.
  book->SetSelection(static_cast<size_t>(index));
  pageChanging = false;
}

void AppFrame::SelectPage(int index) {
  ShowPage(index);
  PageHasChanged(-1);
}

void AppFrame::RemovePage(int index) {
  // The path goes first so list and book stay aligned, and currentEditor is cleared because its
  // page is about to be destroyed.
  pageList->Remove(static_cast<unsigned>(index), 1);
  currentEditor = nullptr;
  pageChanging = true;
  book->DeletePage(static_cast<size_t>(index));
  pageChanging = false;
  // The current page becomes whichever page the book selects after the deletion.
  PageHasChanged(-1);
}

void AppFrame::PageHasChanged(int index) {
  const int count = static_cast<int>(book->GetPageCount());
  if (count > 0) {
    // -1 means take the book's selection.
    if (index == -1)
      index = book->GetSelection();
    // An index past the end is clamped to the last page: 5 with three pages gives 2; a negative
    // result leaves the state unchanged.
    index = std::min(index, count - 1);
    if (index >= 0) {
      currentPage = index;
      currentEditor = static_cast<MainFrame*>(book->GetPage(static_cast<size_t>(index)));
      pageList->SetSelection(index);
      FocusPage();
    }
  } else {
    // With no pages left there is no current page or editor.
    currentPage = -1;
    currentEditor = nullptr;
    pageList->SetSelection(0);
  }
}

bool AppFrame::SavePage(const wxString& path) {
  wxString name = path;
  if (currentEditor->FileSave(name))
    return true;
  // A failed save posts a notice and returns false, so callers keep the text.
  Notice(wxString::Format(_("Can't save %s"), path));
  return false;
}

bool AppFrame::SaveCurrent() {
  if (!currentEditor)
    return false;
  return SavePage(PagePath());
}

bool AppFrame::SaveCurrentAs() {
  if (!currentEditor)
    return false;
  const wxString chosen = DocumentChooser::current().chooseSave(this);
  // An empty choice returns false with nothing changed.
  if (chosen.empty())
    return false;
  const wxString path = fullPath(chosen);
  // Tab, list entry and recent files are renamed before the save, so a failed save keeps the new
  // name.
  book->SetPageText(static_cast<size_t>(currentPage), wxFileName(path).GetFullName());
  pageList->Replace(path, static_cast<unsigned>(currentPage));
  if (recentFiles)
    recentFiles->Add(path);
  return SavePage(path);
}

AppFrame::SaveAnswer AppFrame::AskToSave() {
  const wxString question = wxString::Format(_("Do you want to save changes to %s?"), PagePath());
  switch (wxMessageBox(question, g_appname, wxYES_NO | wxCANCEL | wxICON_QUESTION, this)) {
  case wxYES: {
    // A save that was cancelled or failed keeps the text: the caller stops.
    const bool saved =
        book->GetPageCount() > 0 && !IsUntitled(currentPage) ? SaveCurrent() : SaveCurrentAs();
    return saved ? SaveAnswer::saved : SaveAnswer::cancelled;
  }
  case wxNO:
    return SaveAnswer::notSaved;
  // Cancel, and any other answer, counts as cancelled.
  default:
    return SaveAnswer::cancelled;
  }
}

void AppFrame::OnFileNew(wxCommandEvent& event) {
  // The plain command follows the usePages preference and the other id does the opposite: wxID_NEW
  // with usePages true adds a page, another id with usePages false also adds a page, else a new
  // frame opens.
  const bool newPage = (event.GetId() == wxID_NEW) == g_CommonPrefs.usePages;
  if (newPage)
    NewPage();
  else
    FrameList::Get().CreateFrame(wxArrayString());
  FocusPage();
}

void AppFrame::OnFileOpen(wxCommandEvent& event) {
  const bool here = (event.GetId() == wxID_OPEN) == g_CommonPrefs.usePages;
  // Opening into this frame needs an editor; without one the command does nothing.
  if (here && !currentEditor)
    return;
  const wxArrayString files = DocumentChooser::current().chooseOpen(this);
  if (files.empty())
    return;
  if (here)
    FileOpen(files);
  else
    FrameList::Get().CreateFrame(files);
  FocusPage();
}

// Files come by value so each entry can be rewritten to its full path.
void AppFrame::FileOpen(wxArrayString files) {
  int first = -1;
  for (wxString& file : files) {
    if (!wxFileName::FileExists(file)) {
      Notice(wxString::Format("File %s doesn't exist", file));
      continue;
    }
    file = fullPath(file);
    const wxString name = wxFileName(file).GetFullName();
    const int open = FindPage(file);
    // A file already open is only switched to, not loaded again.
    if (open >= 0) {
      ShowPage(open);
      currentPage = open;
      currentEditor = static_cast<MainFrame*>(book->GetPage(static_cast<size_t>(open)));
    } else if (!IsUntitled(currentPage)) {
      MainFrame* page = AddPage(name, file);
      if (!page->FileLoad(file)) {
        Notice(wxString::Format("Can't open %s", file));
        // A page that could not be loaded is not kept.
        RemovePage(currentPage);
        continue;
      }
    } else {
      // Cancelling the save question stops at once, skipping the final selection of files already
      // opened.
      if (currentEditor->IsDirty() && AskToSave() == SaveAnswer::cancelled)
        return;
      // A failed load leaves the page with its name and its text.
      if (!currentEditor->FileLoad(file)) {
        Notice(wxString::Format("Can't open %s", file));
        continue;
      }
      book->SetPageText(static_cast<size_t>(currentPage), name);
      pageList->Replace(file, static_cast<unsigned>(currentPage));
    }
    // The first page opened is the one shown when the loop ends.
    if (first < 0)
      first = currentPage;
    pageList->SetSelection(currentPage);
    if (recentFiles)
      recentFiles->Add(file);
  }
  if (first >= 0) {
    currentPage = first;
    ShowPage(first);
  }
  // Runs even when nothing opened, to resync currentEditor after RemovePage or ShowPage.
  PageHasChanged(currentPage);
}

void AppFrame::OnFileSave(wxCommandEvent&) { SaveCurrent(); }

void AppFrame::OnFileSaveUI(wxUpdateUIEvent& event) {
  // Save is offered only for dirty titled pages; untitled ones go through Save as.
  event.Enable(book->GetPageCount() > 0 && !IsUntitled(currentPage) && currentEditor &&
               currentEditor->IsDirty());
}

void AppFrame::OnFileSaveAs(wxCommandEvent&) { SaveCurrentAs(); }

void AppFrame::OnFileSaveAsUI(wxUpdateUIEvent& event) { event.Enable(book->GetPageCount() > 0); }

// Returns false only when the save question is cancelled, and then also sets closeCancelled for
// OnClose.
bool AppFrame::ClosePage() {
  if (!currentEditor)
    return true;
  currentPage = book->GetSelection();
  if (book->GetPageCount() == 0 || currentPage < 0)
    return true;
  if (currentEditor->IsDirty() && AskToSave() == SaveAnswer::cancelled) {
    closeCancelled = true;
    return false;
  }
  // The last page is removed only while closing all; otherwise the frame closes if quitLastClosed
  // is set, or the page becomes a fresh untitled page.
  if (book->GetPageCount() > 1 || closingAll) {
    RemovePage(currentPage);
  } else if (g_CommonPrefs.quitLastClosed) {
    Close();
  } else {
    const wxString name = NextUntitledName();
    book->SetPageText(static_cast<size_t>(currentPage), name);
    pageList->Replace(name, static_cast<unsigned>(currentPage));
    currentEditor->Reset();
  }
  return true;
}

void AppFrame::OnFileClose(wxCommandEvent&) { ClosePage(); }

void AppFrame::OnFileCloseUI(wxUpdateUIEvent& event) { event.Enable(book->GetPageCount() > 0); }

void AppFrame::OnPropertiesUI(wxUpdateUIEvent& event) { event.Enable(book->GetPageCount() > 0); }

void AppFrame::OnClose(wxCloseEvent& event) {
  // The panel of the last Run closes first, with its own quit question.
  if (runPanel && !wxTheApp->IsScheduledForDestruction(runPanel.get())) {
    runPanel->CloseGUI();
    // If the panel is still alive after CloseGUI, its own question was refused, so the frame stays
    // open.
    if (runPanel && !wxTheApp->IsScheduledForDestruction(runPanel.get())) {
      if (event.CanVeto())
        event.Veto();
      return;
    }
  }
  // The count is fixed before the loop; each ClosePage removes the selected page, so count rounds
  // close them all.
  const size_t count = book->GetPageCount();
  closingAll = true;
  for (size_t i = 0; i < count; ++i) {
    closeCancelled = false;
    ClosePage();
    if (closeCancelled) {
      closingAll = false;
      if (event.CanVeto())
        event.Veto();
      return;
    }
  }
  // Layout and size are stored only once every page closed, so a cancelled close stores nothing.
  g_CommonPrefs.currentLayout = manager.SavePerspective();
  StoreFrameSize(GetRect());
  if (pageCombo)
    pageList->RemoveCbox(pageCombo);
  if (recentFiles)
    recentFiles->RemoveMenu(fileMenu);
  FrameList::Get().RemoveFrame(this);
  Destroy();
}

void AppFrame::OnFileRecents(wxCommandEvent& event) {
  // Recent-file entries start at wxID_FILE1, as set up in CreateMenu.
  const int index = event.GetId() - wxID_FILE1;
  if (!recentFiles || index >= recentFiles->GetCount())
    return;
  FileOpen(wxArrayString(1, &recentFiles->GetEntry(index)));
  FocusPage();
}

void AppFrame::OnPageSelect(wxCommandEvent&) {
  if (!pageCombo)
    return;
  const int selected = pageCombo->GetSelection();
  if (selected == wxNOT_FOUND || selected == currentPage)
    return;
  SelectPage(selected);
}

void AppFrame::OnPageChange(wxBookCtrlEvent& event) {
  event.Skip();
  // Skip lets other handlers see the event; changes made here and events from other book controls
  // are ignored.
  if (pageChanging || event.GetEventObject() != book)
    return;
  PageHasChanged(-1);
}

void AppFrame::OnPageActive(wxCommandEvent&) {
  // rightClickedTab must name an existing page other than the current one.
  if (rightClickedTab < 0 || rightClickedTab >= static_cast<int>(book->GetPageCount()) ||
      rightClickedTab == currentPage)
    return;
  SelectPage(rightClickedTab);
}

void AppFrame::OnWindows(wxCommandEvent& event) {
  // Window-menu entries start at ID_PAGE_FIRST, as set up in CreateMenu.
  const int index = event.GetId() - ID_PAGE_FIRST;
  if (index >= static_cast<int>(book->GetPageCount()) || index == currentPage)
    return;
  SelectPage(index);
}

void AppFrame::OnPageNext(wxCommandEvent&) {
  const int count = static_cast<int>(book->GetPageCount());
  if (count == 0)
    return;
  // The index wraps: with three pages, next from 2 gives 0, and previous from 0 gives (0 + 3 - 1)
  // % 3 = 2.
  book->SetSelection(static_cast<size_t>((currentPage + 1) % count));
  PageHasChanged(-1);
}

void AppFrame::OnPageNextUI(wxUpdateUIEvent& event) { event.Enable(book->GetPageCount() > 1); }

void AppFrame::OnPagePrev(wxCommandEvent&) {
  const int count = static_cast<int>(book->GetPageCount());
  if (count == 0)
    return;
  book->SetSelection(static_cast<size_t>((currentPage + count - 1) % count));
  PageHasChanged(-1);
}

void AppFrame::OnPagePrevUI(wxUpdateUIEvent& event) { event.Enable(book->GetPageCount() > 1); }

void AppFrame::OnAllWindows(wxCommandEvent&) { AllWindows dialog(this); }

void AppFrame::GotoLine(const wxString& text) {
  long number = 0;
  if (!text.ToLong(&number))
    number = 0;
  // Text lines are 1-based and the editor 0-based: "12" gives 11, while unparsable text or numbers
  // below 1 give 0 and huge ones stop at INT_MAX.
  const int line = number < 1 ? 0 : static_cast<int>(std::min<long>(number - 1, INT_MAX));
  currentEditor->GotoLine(line);
  // When the caret lies more than two lines below the top, the view scrolls so it sits two lines
  // down: 10 scrolls by 8.
  const int below = currentEditor->GetCurrentLine() - currentEditor->GetFirstVisibleLine();
  if (below > 2)
    currentEditor->LineScroll(0, below - 2);
  FocusPage();
}

void AppFrame::OnOpenAndGoto(wxCommandEvent& event) {
  if (!currentEditor)
    return;
  if (event.GetId() != ID_BOARD_GOTO) {
    // Any id other than the goto id inserts a template.
    currentEditor->InsertTemplate(event.GetId());
    return;
  }
  // An untitled name is no file: the caret moves in the page as it is.
  if (!IsUntitled(currentPage))
    FileOpen(wxArrayString(1, PagePath()));
  // FileOpen can replace or clear currentEditor, so it is checked again.
  if (currentEditor)
    GotoLine(event.GetString());
}
