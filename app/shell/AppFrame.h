#pragma once

#include "ASTWalker.h"
#include "BaseDialog.h"
#include "MenuKeys.h"

#include <wx/arrstr.h>
#include <wx/aui/aui.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <memory>

class AppBook;
class MainFrame;
class Outline;
class SocketIPC;
class VirtualMachine;
class wxComboBox;
class wxFileList;
class wxMenu;
class wxStatusBar;
class wxTimer;
class wxToolBar;

// The main window of vorlaControl: the Workspace tree and the notebook of
// editor pages in a docking layout, menus, tool bar and status bar, the
// document commands and the Run command.
//
// Construction, layout, forwarding, refresh and activation: AppFrame.cpp;
// documents and pages: AppFrameDocuments.cpp; menus and bars:
// AppFrameMenus.cpp; geometry: AppFrameGeometry.cpp. The Run, print,
// preferences, help, properties and about handlers live in files of their own
// and are entered in the event table of AppFrame.cpp.
class AppFrame : public wxFrame {
  friend class AppBook;
  friend class AllWindows;
  friend class DropTargets;

public:
  // files are opened as pages once the frame is built; number names the
  // frame's stored geometry.
  AppFrame(const wxString& title, const wxArrayString& files, int number);
  ~AppFrame() override;

  // Documents and pages.
  void FileOpen(wxArrayString files);
  // A notice over this frame; one raised before the frame is on the screen
  // waits until it is, since a box shown before would lie beneath it.
  void Notice(const wxString& message);
  void PageHasChanged(int index);

  // Menus and bars.
  void CreateMenu();
  void CreateToolbar();
  void DeleteToolbar();
  void CreateStatusbar();
  void DeleteStatusbar();

  // Geometry.
  wxRect DetermineFrameSize() const;
  // Position and size of a print preview opened from this frame.
  wxRect DeterminePrintSize() const;
  void StoreFrameSize(wxRect rect) const;
  Outline* CreateOutline();

  // Refresh of the title and the status bar; true when a text was written.
  bool UpdateStatustext();
  bool UpdateTitle();

  // Read access for the application, the commands and the tests.
  int GetFrameNumber() const { return frameNumber; }
  AppBook* GetBook() const { return book; }
  MainFrame* GetCurrentEditor() const { return currentEditor; }
  int GetCurrentPage() const { return currentPage; }
  const wxFileList& GetPageList() const { return *pageList; }
  // Full path of the current page; empty when there is none.
  wxString PagePath() const;
  wxToolBar* GetFrameToolBar() const { return toolBar; }
  wxComboBox* GetPageCombo() const { return pageCombo; }
  wxStatusBar* GetFrameStatusBar() const { return statusBar; }
  wxMenu* GetFileMenu() const { return fileMenu; }
  wxMenu* GetWindowMenu() const { return windowMenu; }
  wxAuiManager& GetManager() { return manager; }
  BaseDialog* GetRunPanel() const { return runPanel.get(); }

  // Event handlers.
  void OnActivate(wxActivateEvent& event);
  void OnActivateApp(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnTimerEvent(wxTimerEvent& event);
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnFileSave(wxCommandEvent& event);
  void OnFileSaveUI(wxUpdateUIEvent& event);
  void OnFileSaveAs(wxCommandEvent& event);
  void OnFileSaveAsUI(wxUpdateUIEvent& event);
  void OnFileClose(wxCommandEvent& event);
  void OnFileCloseUI(wxUpdateUIEvent& event);
  void OnFileRecents(wxCommandEvent& event);
  void OnProperties(wxCommandEvent& event);
  void OnPropertiesUI(wxUpdateUIEvent& event);
  void OnPrintSetup(wxCommandEvent& event);
  void OnPrintPreview(wxCommandEvent& event);
  void OnPrintPreviewUI(wxUpdateUIEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnPrintUI(wxUpdateUIEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnMainFrameEvent(wxCommandEvent& event);
  void OnMainFrameEventUI(wxUpdateUIEvent& event);
  void OnPreferences(wxCommandEvent& event);
  void OnToolbars(wxCommandEvent& event);
  void OnToolbarsUI(wxUpdateUIEvent& event);
  void OnStatusbar(wxCommandEvent& event);
  void OnStatusbarUI(wxUpdateUIEvent& event);
  void OnRun(wxCommandEvent& event);
  void OnRunUI(wxUpdateUIEvent& event);
  void OnPagePrev(wxCommandEvent& event);
  void OnPagePrevUI(wxUpdateUIEvent& event);
  void OnPageNext(wxCommandEvent& event);
  void OnPageNextUI(wxUpdateUIEvent& event);
  void OnWindows(wxCommandEvent& event);
  void OnAllWindows(wxCommandEvent& event);
  void OnFrameLayout(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnPageActive(wxCommandEvent& event);
  void OnPageChange(wxBookCtrlEvent& event);
  void OnPageSelect(wxCommandEvent& event);
  void OnOpenAndGoto(wxCommandEvent& event);

private:
  // Documents and pages.
  enum class SaveAnswer { saved, notSaved, cancelled };
  // The save prompt for the current page; Yes saves as Save or Save As would.
  SaveAnswer AskToSave();
  // Writes the current page under path; shows "Can't save" on failure.
  bool SavePage(const wxString& path);
  // Save As: asks for a path, renames the page and writes it; false when
  // cancelled or failed.
  bool SaveCurrentAs();
  bool SaveCurrent();
  // Adds an untitled page to the notebook and makes it current.
  void NewPage();
  MainFrame* AddPage(const wxString& tabText, const wxString& path);
  wxString NextUntitledName();
  bool IsUntitled(int index) const;
  // Index of the page whose full path is path, -1 when none.
  int FindPage(const wxString& path) const;
  // Selects the notebook page without the page-change handling.
  void ShowPage(int index);
  // Selects the notebook page and makes it current.
  void SelectPage(int index);
  // Takes the page out of the notebook and the page list.
  void RemovePage(int index);
  // Closes the current page; false when its prompt was cancelled.
  bool ClosePage();
  void GotoLine(const wxString& text);
  // Gives the keyboard focus to the current page's editor.
  void FocusPage();
  // Menu keys pressed in the current page's editor run the menu commands.
  void OnEditorMenuKey(wxKeyEvent& event);
  // Once on the screen: what the store reported during the start-up, then the
  // notices held, one box at a time.
  void OnFirstShow(wxShowEvent& event);
  // Gives the frame rect as its outer position and size.
  void PlaceFrame(const wxRect& rect);
  // Takes back the growth by the window manager's frame, once.
  void OnFrameDecorated(wxSizeEvent& event);

  bool activating;
  wxAuiManager manager;
  Outline* outline;
  wxString defaultLayout;
  MainFrame* currentEditor;
  int untitledCount;
  bool pageChanging;
  int frameNumber;
  wxToolBar* toolBar;
  wxComboBox* pageCombo;
  wxStatusBar* statusBar;
  std::unique_ptr<wxTimer> idleTimer;
  AppBook* book;
  int currentPage;
  int rightClickedTab;
  bool closingAll;
  wxFileList* recentFiles; // the application's, not owned
  wxMenu* fileMenu;
  std::unique_ptr<wxFileList> pageList;
  wxMenu* windowMenu;
  bool closeCancelled;
  SocketIPC* socketClient;
  ASTWalker walker;
  wxCursor waitCursor;
  VirtualMachine* runMachine;     // not owned once its panel is shown
  wxWeakRef<BaseDialog> runPanel; // clears itself when the panel is gone
  MenuKeys menuKeys;              // accelerators of the menu bar, filled by CreateMenu
  wxArrayString heldNotices;      // raised before the frame was first shown
  wxSize placedSize;              // outer size given by PlaceFrame
  wxSize placedClientSize;        // client size that went with it

  wxDECLARE_EVENT_TABLE();
};
