/*
 * Builds and runs one main window. The constructor creates menus, bars, the idle timer and drop
 * targets, then adds the outline pane and a central notebook panel to the docking manager. It
 * opens an untitled page and restores the saved layout and geometry. Edit commands and their UI
 * updates pass through to the current page's editor. Title and status bar are refreshed from idle
 * events and throttled by a one-shot timer. Activation makes the window the application's top
 * window, which is where hand-overs arrive.
 */
#include "AppFrame.h"

#include "AppBook.h"
#include "CommandIds.h"
#include "DropTargets.h"
#include "FrameList.h"
#include "MainFrame.h"
#include "MessageBoard.h"
#include "Outline.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "SocketIPC.h"
#include "wxFileList.h"

#include "app.xpm"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <utility>

namespace {

// Title and status bar are refreshed at most once per 100 ms.
constexpr int REFRESH_INTERVAL_MS = 100;
// Uses Ctrl accelerators, while the recent-file list uses Ctrl+Shift.
constexpr long PAGE_LIST_STYLE = FL_SEPARATOR_BEFORE | FL_CTRL_ACCELERATORS;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AppFrame, wxFrame)
  EVT_ACTIVATE(AppFrame::OnActivate)
  EVT_ACTIVATE_APP(AppFrame::OnActivateApp)
  EVT_CLOSE(AppFrame::OnClose)
  EVT_IDLE(AppFrame::OnIdle)
  EVT_TIMER(ID_IDLE_TIMER, AppFrame::OnTimerEvent)
  EVT_MENU(wxID_NEW, AppFrame::OnFileNew)
  EVT_MENU(ID_FILE_NEW_ALT, AppFrame::OnFileNew)
  EVT_MENU(wxID_OPEN, AppFrame::OnFileOpen)
  EVT_MENU(ID_FILE_OPEN_ALT, AppFrame::OnFileOpen)
  EVT_MENU(wxID_SAVE, AppFrame::OnFileSave)
  EVT_UPDATE_UI(wxID_SAVE, AppFrame::OnFileSaveUI)
  EVT_MENU(wxID_SAVEAS, AppFrame::OnFileSaveAs)
  EVT_UPDATE_UI(wxID_SAVEAS, AppFrame::OnFileSaveAsUI)
  EVT_MENU(wxID_CLOSE, AppFrame::OnFileClose)
  EVT_UPDATE_UI(wxID_CLOSE, AppFrame::OnFileCloseUI)
  EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, AppFrame::OnFileRecents)
  EVT_MENU(ID_FILE_PROPERTIES, AppFrame::OnProperties)
  EVT_UPDATE_UI(ID_FILE_PROPERTIES, AppFrame::OnPropertiesUI)
  EVT_MENU(wxID_PRINT_SETUP, AppFrame::OnPrintSetup)
  EVT_MENU(wxID_PREVIEW, AppFrame::OnPrintPreview)
  EVT_UPDATE_UI(wxID_PREVIEW, AppFrame::OnPrintPreviewUI)
  EVT_MENU(wxID_PRINT, AppFrame::OnPrint)
  EVT_UPDATE_UI(wxID_PRINT, AppFrame::OnPrintUI)
  EVT_MENU(wxID_EXIT, AppFrame::OnExit)
  EVT_MENU(wxID_UNDO, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(wxID_UNDO, AppFrame::OnMainFrameEventUI)
  EVT_MENU(wxID_REDO, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(wxID_REDO, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(wxID_CUT, wxID_CLEAR, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI_RANGE(wxID_CUT, wxID_CLEAR, AppFrame::OnMainFrameEventUI)
  EVT_MENU(wxID_FIND, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(wxID_FIND, AppFrame::OnMainFrameEventUI)
  EVT_MENU(wxID_SELECTALL, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(wxID_SELECTALL, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(ID_FIND_NEXT, ID_REPLACE_AGAIN, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI_RANGE(ID_FIND_NEXT, ID_REPLACE_AGAIN, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(ID_SELECT_LINE, ID_INDENT_LESS, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI_RANGE(ID_SELECT_LINE, ID_INDENT_LESS, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(ID_CHAR_TABLE, ID_BOOKMARK_TOGGLE, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI_RANGE(ID_CHAR_TABLE, ID_BOOKMARK_TOGGLE, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(ID_EOL_TO_CR, ID_EOL_TO_LF, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI_RANGE(ID_EOL_TO_CR, ID_EOL_TO_LF, AppFrame::OnMainFrameEventUI)
  EVT_MENU_RANGE(ID_TEMPLATE_EMPTY_GUI, ID_TEMPLATE_ENVELOPE, AppFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(ID_CONVERT_EOL, AppFrame::OnMainFrameEventUI)
  EVT_MENU(ID_EDIT_PREFERENCES, AppFrame::OnPreferences)
  EVT_MENU(ID_VIEW_TOOLBAR, AppFrame::OnToolbars)
  EVT_UPDATE_UI(ID_VIEW_TOOLBAR, AppFrame::OnToolbarsUI)
  EVT_MENU(ID_VIEW_STATUSBAR, AppFrame::OnStatusbar)
  EVT_UPDATE_UI(ID_VIEW_STATUSBAR, AppFrame::OnStatusbarUI)
  EVT_MENU(ID_RUN, AppFrame::OnRun)
  EVT_UPDATE_UI(ID_RUN, AppFrame::OnRunUI)
  EVT_MENU(ID_PAGE_PREVIOUS, AppFrame::OnPagePrev)
  EVT_UPDATE_UI(ID_PAGE_PREVIOUS, AppFrame::OnPagePrevUI)
  EVT_MENU(ID_PAGE_NEXT, AppFrame::OnPageNext)
  EVT_UPDATE_UI(ID_PAGE_NEXT, AppFrame::OnPageNextUI)
  EVT_MENU_RANGE(ID_PAGE_FIRST, ID_PAGE_LAST, AppFrame::OnWindows)
  EVT_MENU(ID_ALL_WINDOWS, AppFrame::OnAllWindows)
  EVT_MENU(ID_RESTORE_LAYOUT, AppFrame::OnFrameLayout)
  EVT_MENU(wxID_ABOUT, AppFrame::OnAbout)
  EVT_MENU(wxID_HELP, AppFrame::OnHelp)
  EVT_MENU(wxID_HELP_CONTENTS, AppFrame::OnHelp)
  EVT_MENU(ID_PAGE_ACTIVATE, AppFrame::OnPageActive)
  EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, AppFrame::OnPageChange)
  EVT_COMBOBOX(ID_PAGE_COMBO, AppFrame::OnPageSelect)
  wx__DECLARE_EVT1(myEVT_RESULT_SELECTED, wxID_ANY, wxCommandEventHandler(AppFrame::OnOpenAndGoto))
wxEND_EVENT_TABLE();
// clang-format on

AppFrame::AppFrame(const wxString& title, const wxArrayString& files, int number)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "frame"),
      activating(false), outline(nullptr), currentEditor(nullptr), untitledCount(0),
      pageChanging(false), frameNumber(number), toolBar(nullptr), pageCombo(nullptr),
      statusBar(nullptr), book(nullptr), currentPage(-1), rightClickedTab(-1), closingAll(false),
      recentFiles(FrameList::Get().GetRecentFiles()), fileMenu(nullptr),
      pageList(std::make_unique<wxFileList>(-1, PAGE_LIST_STYLE)), windowMenu(nullptr),
      closeCancelled(false), socketClient(SocketIPC::instance()), walker(socketClient),
      waitCursor(wxCURSOR_WAIT), runMachine(nullptr), menuKeys(*this) {
  // The manager must know its window before any AddPane.
  manager.SetManagedWindow(this);
  SetIcon(wxIcon(app_xpm));

  // The notebook built below copies items from this menu bar, and CreateMenu fills menuKeys before
  // the key hook can use it.
  CreateMenu();
  Bind(wxEVT_CHAR_HOOK, &AppFrame::OnEditorMenuKey, this);
  // Bars left out stay null; UpdateStatustext checks for that.
  if (g_CommonPrefs.showToolbar)
    CreateToolbar();
  if (g_CommonPrefs.showStatusbar)
    CreateStatusbar();
  // OnIdle does nothing while the timer is still null.
  idleTimer = std::make_unique<wxTimer>(this, ID_IDLE_TIMER);
  SetDropTarget(new DropTargets(this));

  outline = CreateOutline();
  manager.AddPane(outline, wxAuiPaneInfo()
                               .Name("tree")
                               .Caption(_("Workspace"))
                               .Left()
                               .Layer(0)
                               .Position(1)
                               .CloseButton(false)
                               .MaximizeButton(true)
                               .BestSize(outline->GetSize()));

  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN, "panel");
  // The notebook sits on the panel; AppBook finds this frame as the panel's top-level parent.
  book = new AppBook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  book->SetDropTarget(new DropTargets(this));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                              "staticLine"),
             0, wxEXPAND);
  sizer->Add(0, 2);
  sizer->Add(book, 1, wxEXPAND);
  panel->SetSizerAndFit(sizer);

  // The first page exists before the centre pane is added and the default layout is captured.
  NewPage();

  manager.AddPane(panel, wxAuiPaneInfo()
                             .Name("nb")
                             .Caption(_("Code"))
                             .Center()
                             .Layer(0)
                             .CloseButton(false)
                             .MaximizeButton(true));
  // The built-in arrangement is captured before the user's layout is loaded, so Restore layout can
  // return to it.
  defaultLayout = manager.SavePerspective();
  if (!g_CommonPrefs.currentLayout.empty())
    manager.LoadPerspective(g_CommonPrefs.currentLayout, true);

  PlaceFrame(DetermineFrameSize());
  manager.Update();

  // Bound before the files are opened, so notices raised by FileOpen are held until the frame is
  // on screen.
  Bind(wxEVT_SHOW, &AppFrame::OnFirstShow, this);
  if (!files.empty())
    FileOpen(files);
  g_statustext = _("Ready");
  // Shown at once (PlaceFrame), before the first idle time: the frame opens
  // with its title and status texts.
  UpdateStatustext();
  UpdateTitle();
}

AppFrame::~AppFrame() {
  // A panel still running ends without its quit question.
  if (runPanel && !wxTheApp->IsScheduledForDestruction(runPanel.get()))
    delete runPanel.get();
  idleTimer.reset();
  // The recent-file list outlives this frame, so the frame's menu must be detached from it.
  if (recentFiles)
    recentFiles->RemoveMenu(fileMenu);
  pageList->RemoveMenu(windowMenu);
  if (pageCombo)
    pageList->RemoveCbox(pageCombo);
  pageList.reset();
  // The book is deleted before the manager is uninitialised, and currentEditor is cleared with it.
  delete book;
  book = nullptr;
  currentEditor = nullptr;
  manager.UnInit();
}

// With no current page, the command is dropped and the UI event stays unhandled.
void AppFrame::OnMainFrameEvent(wxCommandEvent& event) {
  if (currentEditor)
    currentEditor->ProcessWindowEventLocally(event);
}

void AppFrame::OnMainFrameEventUI(wxUpdateUIEvent& event) {
  if (currentEditor)
    currentEditor->ProcessWindowEventLocally(event);
}

// The editor takes the keys that it knows before the menus see them (its
// removed keys do nothing), and the toolkit binds Tab and Ctrl+Tab to no menu
// item: menu keys of the editor go to the menu commands first, and Ctrl+Tab
// and Ctrl+Shift+Tab change the page wherever the focus is in the window.
void AppFrame::OnEditorMenuKey(wxKeyEvent& event) {
  const bool inEditor = currentEditor && event.GetEventObject() == currentEditor->GetEditor();
  const bool pageKey = event.GetKeyCode() == WXK_TAB && event.ControlDown();
  // If Dispatch does not take the key, Skip lets it reach its usual target.
  if ((inEditor || pageKey) && menuKeys.Dispatch(event))
    return;
  event.Skip();
}

// Title and status bar are written at most once every interval: after a
// write, the timer holds the refresh back until its tick, whose idle event
// runs it again. An idle program writes nothing and starts no timer, so that
// it sleeps.
void AppFrame::OnIdle(wxIdleEvent& event) {
  // Skipped first, so other idle handlers still run.
  event.Skip();
  if (!idleTimer || idleTimer->IsRunning())
    return;
  // The status text is computed on its own line because the || below would otherwise skip it once
  // the title had been written.
  const bool statusWritten = UpdateStatustext();
  if (UpdateTitle() || statusWritten)
    idleTimer->StartOnce(REFRESH_INTERVAL_MS);
}

// Stopping the timer makes IsRunning false, so the next idle event can refresh again.
void AppFrame::OnTimerEvent(wxTimerEvent&) { idleTimer->Stop(); }

namespace {

// Unchanged text is left alone, which is how an idle program ends up writing nothing.
bool setField(wxStatusBar* bar, int field, const wxString& text) {
  if (bar->GetStatusText(field) == text)
    return false;
  bar->SetStatusText(text, field);
  return true;
}

} // namespace

bool AppFrame::UpdateStatustext() {
  if (!statusBar)
    return false;
  // Field 0 holds the global text, field 1 INS/OVR, field 2 the position. For example, line index
  // 9, position 105 and line start 100 give "Line: 10, Col: 6".
  bool written = setField(statusBar, 0, g_statustext);
  if (!currentEditor)
    return written;
  // setField comes first in each || so it always runs.
  written = setField(statusBar, 1, currentEditor->GetOvertype() ? "OVR" : "INS") || written;
  const int line = currentEditor->GetCurrentLine();
  const int column = currentEditor->GetCurrentPos() - currentEditor->PositionFromLine(line);
  return setField(statusBar, 2, wxString::Format(_("Line: %d, Col: %d"), line + 1, column + 1)) ||
         written;
}

bool AppFrame::UpdateTitle() {
  wxString title = g_appname;
  // The index is checked against the page list. The result looks like "<name>   [ <path> * ]",
  // with the star marking an unsaved page.
  if (currentEditor && currentPage >= 0 && currentPage < pageList->GetCount()) {
    title << "   [ " << pageList->GetEntry(currentPage);
    if (currentEditor->IsDirty())
      title << " *";
    title << " ]";
  }
  if (GetTitle() == title)
    return false;
  SetTitle(title);
  return true;
}

void AppFrame::OnActivate(wxActivateEvent& event) {
  // Deactivation and activation while activating is set are ignored.
  if (!event.GetActive() || activating)
    return;
  // Becoming the top window makes ReceivingFrame choose this frame for hand-overs.
  wxTheApp->SetTopWindow(this);
  if (!currentEditor)
    return;
  FocusPage();
  event.Skip();
}

void AppFrame::OnActivateApp(wxActivateEvent& event) {
  if (event.GetActive() && !activating) {
    // The active window may be a dialog; only a main window becomes the top window.
    if (auto* active = dynamic_cast<AppFrame*>(wxGetActiveWindow()))
      wxTheApp->SetTopWindow(active);
    FocusPage();
  }
  event.Skip();
}

void AppFrame::OnFirstShow(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown())
    return;
  // Unbound so only the first showing triggers this.
  Unbind(wxEVT_SHOW, &AppFrame::OnFirstShow, this);
  CallAfter([this] {
    // The store's messages show at once, not at the next idle time, which
    // would come within the first notice's box.
    ShowStoreMessages();
    // The held notices are moved out before the loop, so Notice cannot change the list being
    // iterated.
    for (const wxString& message : std::exchange(heldNotices, {}))
      Notice(message);
  });
}

// A forced close, whose close event cannot be vetoed.
void AppFrame::OnExit(wxCommandEvent&) { Close(true); }

// Restores the arrangement captured in the constructor.
void AppFrame::OnFrameLayout(wxCommandEvent&) { manager.LoadPerspective(defaultLayout, true); }
