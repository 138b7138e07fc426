#pragma once

#include <wx/panel.h>

#include <memory>

struct LanguageRecord;
class CaretRest;
class ClipboardText;
class MessageBoard;
class myFindReplaceDlg;
class myGotoDlg;
class wxMenu;
class wxSplitterWindow;
class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxUpdateUIEvent;

// One editor page: the source editor of one document above its message board.
// Commands and templates: MainFrameCommands.cpp, MainFrameTemplates.cpp;
// search and replace: MainFrameSearch.cpp.
class MainFrame : public wxPanel {
public:
  MainFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
            long style);
  ~MainFrame() override;

  // Files: false when the file cannot be read or written; the page is then
  // left as it was.
  bool FileLoad(const wxString& name);
  bool FileSave(wxString& name);
  bool IsDirty();
  void Reset();

  bool InitializeLanguage(const wxString& name);
  void StyleSetSize(int size);
  void ViewWS(bool);
  void DisplayEOL(bool show);

  int TotalChars();
  int TotalLines();
  bool GetOvertype();
  int GetCurrentLine();
  int GetCurrentPos();
  int PositionFromLine(int line);
  void GotoLine(int line);
  int GetFirstVisibleLine();
  void LineScroll(int columns, int lines);
  void ResetBoard();
  void AppendMessageOnBoard(wxString text);

  // Path the page was last loaded from or saved to.
  const wxString& GetFileName() const { return m_fileName; }
  wxStyledTextCtrl* GetEditor() const { return m_editor; }
  const wxMenu* GetContextMenu() const { return m_contextMenu.get(); }

  // Commands and templates.
  void InsertTemplate(int id);
  void OnMainFrameEvent(wxCommandEvent& event);
  void OnMainFrameEventUI(wxUpdateUIEvent& event);
  void OnContextMenu(wxMouseEvent& event);
  void OnMarginClick(wxStyledTextEvent& event);
  void OnCharAdded(wxStyledTextEvent& event);
  void OnModified(wxStyledTextEvent& event);
  void createContextMenu();

  // Search and replace.
  int FindString(const wxString& text, int flags);
  void OnFind(wxCommandEvent& event);
  void OnFindNext(wxCommandEvent& event);
  void OnFindPrev(wxCommandEvent& event);
  void OnReplace(wxCommandEvent& event);
  void OnReplaceNext(wxCommandEvent& event);
  void OnReplaceAll(wxCommandEvent& event);
  void OnFindUI(wxUpdateUIEvent& event);
  void OnFindNextUI(wxUpdateUIEvent& event);
  void OnFindPrevUI(wxUpdateUIEvent& event);
  void OnReplaceUI(wxUpdateUIEvent& event);
  void OnReplaceNextUI(wxUpdateUIEvent& event);

private:
  static constexpr int BOOKMARK = 1; // marker number of a bookmark
  static constexpr int BOOKMARK_MASK = 1 << BOOKMARK;

  // Search helpers of MainFrameSearch.cpp.
  void ShowFindDialog(long mode);
  void FindFrom(int position, int flags);

  // Command helpers of MainFrameCommands.cpp.
  void GotoLineScrolled(int line);
  void OnGotoLine();
  void OnNextBookmark();
  void OnPreviousBookmark();
  void OnMatchBrace();
  void OnCharTable();

  wxString m_fileName;
  wxStyledTextCtrl* m_editor = nullptr;
  MessageBoard* m_board = nullptr;
  wxSplitterWindow* m_splitter = nullptr;
  myFindReplaceDlg* m_findDialog = nullptr;
  int m_searchAnchor = 0;     // where the current search began
  bool m_replaceMode = false; // from Replace until the end of Replace all
  myGotoDlg* m_gotoDialog = nullptr;
  LanguageRecord* m_language = nullptr; // the control language's live record
  int m_numberMargin = 0;
  int m_numberMarginWidth = 0;
  int m_foldMargin = 1;
  int m_foldMarginWidth = 16;
  int m_spacerMargin = 2;
  int m_spacerMarginWidth = 8;
  int m_extraFoldFlags = 0;
  int m_widestLine = 0;   // estimated pixel width of the widest line
  bool m_loading = false; // FileLoad runs: no auto-indent
  std::unique_ptr<wxMenu> m_contextMenu;
  std::unique_ptr<CaretRest> m_caretRest;         // stops the caret blinking while idle
  std::unique_ptr<ClipboardText> m_clipboardText; // whether Paste has text to take

  wxDECLARE_CLASS(MainFrame);
  wxDECLARE_EVENT_TABLE();
};
