// Editing commands of the page, their update rules, auto-indent, margin
// clicks and the context menu.
#include "CharPickerDlg.h"
#include "ClipboardText.h"
#include "CommandIds.h"
#include "MainFrame.h"
#include "MessageBoard.h"
#include "OwnLabels.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "myGotoDlg.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>

// Command and update-UI events of one id.
#define PAGE_COMMAND(id)                                                                           \
  EVT_MENU(id, MainFrame::OnMainFrameEvent)                                                        \
  EVT_UPDATE_UI(id, MainFrame::OnMainFrameEventUI)

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxPanel)
  EVT_RIGHT_UP(MainFrame::OnContextMenu)
  PAGE_COMMAND(wxID_CLEAR)
  PAGE_COMMAND(wxID_CUT)
  PAGE_COMMAND(wxID_COPY)
  PAGE_COMMAND(wxID_PASTE)
  PAGE_COMMAND(wxID_SELECTALL)
  PAGE_COMMAND(ID_SELECT_LINE)
  PAGE_COMMAND(ID_INDENT_MORE)
  PAGE_COMMAND(ID_INDENT_LESS)
  PAGE_COMMAND(wxID_REDO)
  PAGE_COMMAND(wxID_UNDO)
  EVT_MENU(wxID_FIND, MainFrame::OnFind)
  EVT_UPDATE_UI(wxID_FIND, MainFrame::OnFindUI)
  EVT_MENU(ID_FIND_NEXT, MainFrame::OnFindNext)
  EVT_UPDATE_UI(ID_FIND_NEXT, MainFrame::OnFindNextUI)
  EVT_MENU(ID_FIND_PREVIOUS, MainFrame::OnFindPrev)
  EVT_UPDATE_UI(ID_FIND_PREVIOUS, MainFrame::OnFindPrevUI)
  EVT_MENU(ID_REPLACE, MainFrame::OnReplace)
  EVT_UPDATE_UI(ID_REPLACE, MainFrame::OnReplaceUI)
  EVT_MENU(ID_REPLACE_AGAIN, MainFrame::OnReplaceNext)
  EVT_UPDATE_UI(ID_REPLACE_AGAIN, MainFrame::OnReplaceNextUI)
  PAGE_COMMAND(ID_CHAR_TABLE)
  PAGE_COMMAND(ID_CLEAR_BOARD)
  PAGE_COMMAND(ID_GOTO_LINE)
  PAGE_COMMAND(ID_TOGGLE_FOLD)
  EVT_MENU_RANGE(ID_TEMPLATE_EMPTY_GUI, ID_TEMPLATE_ENVELOPE, MainFrame::OnMainFrameEvent)
  EVT_UPDATE_UI(ID_TEMPLATE_EMPTY_GUI, MainFrame::OnMainFrameEventUI)
  PAGE_COMMAND(ID_MATCH_BRACE)
  PAGE_COMMAND(ID_BOOKMARK_TOGGLE)
  PAGE_COMMAND(ID_BOOKMARK_NEXT)
  PAGE_COMMAND(ID_BOOKMARK_PREVIOUS)
  PAGE_COMMAND(ID_BOOKMARK_CLEAR_ALL)
  PAGE_COMMAND(ID_SHOW_WHITESPACE)
  PAGE_COMMAND(ID_SHOW_EOL)
  EVT_UPDATE_UI(ID_CONVERT_EOL, MainFrame::OnMainFrameEventUI)
  PAGE_COMMAND(ID_EOL_TO_CR)
  PAGE_COMMAND(ID_EOL_TO_CRLF)
  PAGE_COMMAND(ID_EOL_TO_LF)
  EVT_STC_MARGINCLICK(wxID_ANY, MainFrame::OnMarginClick)
  EVT_STC_CHARADDED(wxID_ANY, MainFrame::OnCharAdded)
  EVT_STC_MODIFIED(wxID_ANY, MainFrame::OnModified)
wxEND_EVENT_TABLE();
// clang-format on

void MainFrame::OnMainFrameEvent(wxCommandEvent& event) {
  // Every command id goes through InsertTemplate before the switch; template ids have no case of
  // their own and end in the default branch, which leaves the status text alone for the whole
  // template range.
  const int id = event.GetId();
  InsertTemplate(id);
  switch (id) {
  case wxID_UNDO:
    m_editor->Undo();
    break;
  case wxID_REDO:
    m_editor->Redo();
    break;
  case wxID_CUT:
    m_editor->Cut();
    break;
  case wxID_COPY:
    m_editor->Copy();
    break;
  case wxID_PASTE:
    m_editor->Paste();
    break;
  case wxID_CLEAR:
    m_editor->Clear();
    break;
  case wxID_SELECTALL:
    m_editor->SelectAll();
    break;
  case ID_SELECT_LINE: {
    const int line = m_editor->GetCurrentLine();
    // The selection runs from the start of the caret's line to the start of the next one, so it
    // takes in the line's end as well.
    m_editor->SetSelection(m_editor->PositionFromLine(line), m_editor->PositionFromLine(line + 1));
    break;
  }
  case ID_INDENT_MORE:
    // The editor's Tab and Back-Tab commands indent or unindent the caret's line, or every line of
    // a multi-line selection.
    m_editor->CmdKeyExecute(wxSTC_CMD_TAB);
    break;
  case ID_INDENT_LESS:
    m_editor->CmdKeyExecute(wxSTC_CMD_BACKTAB);
    break;
  case ID_CHAR_TABLE:
    OnCharTable();
    break;
  case ID_CLEAR_BOARD:
    m_board->Clear();
    break;
  case ID_GOTO_LINE:
    OnGotoLine();
    break;
  case ID_MATCH_BRACE:
    OnMatchBrace();
    break;
  case ID_TOGGLE_FOLD: {
    // GetFoldParent gives -1 for a line inside no fold, so the toggle acts on the enclosing
    // header, and does nothing outside any fold.
    const int parent = m_editor->GetFoldParent(m_editor->GetCurrentLine());
    if (parent >= 0)
      m_editor->ToggleFold(parent);
    break;
  }
  case ID_SHOW_WHITESPACE: {
    // shown is true when whitespace was hidden until now; the new state is stored in the editor
    // preferences and saved at once.
    const bool shown = m_editor->GetViewWhiteSpace() == wxSTC_WS_INVISIBLE;
    m_editor->SetViewWhiteSpace(shown ? wxSTC_WS_VISIBLEALWAYS : wxSTC_WS_INVISIBLE);
    g_EditorPrefs.whiteSpace = shown;
    PreferenceStore::SaveValuesPageEditor();
    break;
  }
  case ID_SHOW_EOL:
    m_editor->SetViewEOL(!m_editor->GetViewEOL());
    // The preference is read back from the editor after the toggle, so it holds the new state.
    g_EditorPrefs.displayEOL = m_editor->GetViewEOL();
    PreferenceStore::SaveValuesPageEditor();
    break;
  case ID_BOOKMARK_CLEAR_ALL:
    m_editor->MarkerDeleteAll(BOOKMARK);
    break;
  case ID_BOOKMARK_NEXT:
    OnNextBookmark();
    break;
  case ID_BOOKMARK_PREVIOUS:
    OnPreviousBookmark();
    break;
  case ID_BOOKMARK_TOGGLE: {
    const int line = m_editor->GetCurrentLine();
    // MarkerGet returns a bit mask of every marker on the line; only the bookmark bit decides
    // between removing and adding.
    if (m_editor->MarkerGet(line) & BOOKMARK_MASK)
      m_editor->MarkerDelete(line, BOOKMARK);
    else
      m_editor->MarkerAdd(line, BOOKMARK);
    break;
  }
  case ID_EOL_TO_CR:
  case ID_EOL_TO_CRLF:
  case ID_EOL_TO_LF: {
    const int mode = id == ID_EOL_TO_CR     ? wxSTC_EOL_CR
                     : id == ID_EOL_TO_CRLF ? wxSTC_EOL_CRLF
                                            : wxSTC_EOL_LF;
    // ConvertEOLs rewrites the line ends already in the text, and SetEOLMode makes line ends typed
    // from now on match them; each call alone would leave mixed endings.
    m_editor->ConvertEOLs(mode);
    m_editor->SetEOLMode(mode);
    break;
  }
  default:
    // Template ids also arrive here, since they have no case; only other ids set the status text.
    if (id < ID_TEMPLATE_EMPTY_GUI || id > ID_TEMPLATE_ENVELOPE)
      g_statustext = _("Command not implemented");
    break;
  }
}

void MainFrame::OnMainFrameEventUI(wxUpdateUIEvent& event) {
  const bool hasText = m_editor->GetLength() > 0;
  const bool writable = !m_editor->GetReadOnly();
  switch (event.GetId()) {
  case wxID_UNDO:
    event.Enable(m_editor->CanUndo());
    break;
  case wxID_REDO:
    event.Enable(m_editor->CanRedo());
    break;
  case wxID_CUT:
  case wxID_COPY:
  case wxID_CLEAR:
    // Cut, Copy and Clear need a selection of at least one character.
    event.Enable(m_editor->GetSelectionEnd() - m_editor->GetSelectionStart() > 0);
    break;
  case wxID_PASTE:
    // The editor's own test waits for the clipboard's owner, at every idle time.
    event.Enable(writable && m_clipboardText->Available());
    break;
  case wxID_SELECTALL:
  case ID_SELECT_LINE:
  case ID_MATCH_BRACE:
  case ID_BOOKMARK_TOGGLE:
    event.Enable(hasText);
    break;
  case ID_INDENT_MORE:
  case ID_INDENT_LESS:
    event.Enable(writable);
    break;
  case ID_GOTO_LINE:
    // A single-line text has nowhere else to go.
    event.Enable(m_editor->GetLineCount() > 1);
    break;
  case ID_SHOW_WHITESPACE:
    event.Enable(true);
    event.Check(m_editor->GetViewWhiteSpace() != wxSTC_WS_INVISIBLE);
    break;
  case ID_SHOW_EOL:
    event.Enable(true);
    event.Check(m_editor->GetViewEOL());
    break;
  case ID_BOOKMARK_CLEAR_ALL:
  case ID_BOOKMARK_NEXT:
  case ID_BOOKMARK_PREVIOUS:
    event.Enable(hasText && m_editor->MarkerNext(0, BOOKMARK_MASK) >= 0);
    break;
  case ID_CONVERT_EOL:
    event.Enable(writable && hasText);
    break;
  default:
    // Every id without a case stays enabled, among them the templates, the character table,
    // clearing the board, folding and the three line-end conversions.
    event.Enable(true);
    break;
  }
}

// After GotoLine: a line further down the view becomes the third visible one.
void MainFrame::GotoLineScrolled(int line) {
  m_editor->GotoLine(line);
  const int below = m_editor->GetCurrentLine() - 2 - m_editor->GetFirstVisibleLine();
  if (below > 0)
    m_editor->LineScroll(0, below);
}

void MainFrame::OnGotoLine() {
  if (m_gotoDialog->ShowModal(wxDEFAULT_DIALOG_STYLE) != wxID_OK)
    return;
  // The dialog's number counts lines from 1, the editor's from 0; any number below 1 goes to the
  // first line.
  const int number = m_gotoDialog->GetPosition();
  if (number < 1)
    m_editor->GotoLine(0);
  else
    GotoLineScrolled(number - 1);
  // Both calls hand the keyboard back to the editor after the modal dialog.
  m_editor->SetSTCFocus(true);
  m_editor->SetFocus();
}

void MainFrame::OnNextBookmark() {
  const int caretLine = m_editor->GetCurrentLine();
  int line = m_editor->MarkerNext(caretLine + 1, BOOKMARK_MASK);
  if (line < 0)
    line = m_editor->MarkerNext(0, BOOKMARK_MASK);
  // When the only bookmark is on the caret's line, the caret stays where it is.
  if (line >= 0 && line != caretLine)
    GotoLineScrolled(line);
}

void MainFrame::OnPreviousBookmark() {
  const int caretLine = m_editor->GetCurrentLine();
  int line = caretLine > 0 ? m_editor->MarkerPrevious(caretLine - 1, BOOKMARK_MASK) : -1;
  if (line < 0)
    line = m_editor->MarkerPrevious(m_editor->GetLineCount(), BOOKMARK_MASK);
  if (line >= 0 && line != caretLine)
    GotoLineScrolled(line);
}

// On an opening brace with text before its partner: select that text.
void MainFrame::OnMatchBrace() {
  const int caret = m_editor->GetCurrentPos();
  // BraceMatch gives -1 when there is no brace at the caret. The test also rejects a partner
  // before the caret and an empty pair. For "(ab)" with the caret on position 0 the partner is 3,
  // and positions 1 to 3, "ab", are selected.
  const int partner = m_editor->BraceMatch(caret);
  if (partner > caret + 1) {
    m_editor->BraceHighlight(caret + 1, partner);
    m_editor->SetSelection(caret + 1, partner);
  } else {
    m_editor->BraceBadLight(caret);
  }
}

void MainFrame::OnCharTable() {
  wxString picked;
  const CharPickerDlg picker(this, &picked);
  if (!picked.empty())
    m_editor->AddText(picked);
}

// A new line takes over the indentation of the line before it.
void MainFrame::OnCharAdded(wxStyledTextEvent& event) {
  if (m_loading)
    return;
  const int key = event.GetKey();
  // A line end is '\n' in the LF and CRLF modes, so '\r' counts only in the CR mode.
  const bool lineEnd = key == '\n' || (key == '\r' && m_editor->GetEOLMode() == wxSTC_EOL_CR);
  const int line = m_editor->GetCurrentLine();
  if (!lineEnd || line <= 0)
    return;
  const int indentation = m_editor->GetLineIndentation(line - 1);
  if (indentation == 0)
    return;
  m_editor->SetLineIndentation(line, indentation);
  // This puts the caret just after the new indentation, at the line's first non-blank position.
  m_editor->GotoPos(m_editor->GetLineIndentPosition(line));
}

// Brace marks belong to the text they were made on.
void MainFrame::OnModified(wxStyledTextEvent& event) {
  // Skip lets other handlers of the modification still see it.
  event.Skip();
  // Any insertion or deletion shifts positions, so the brace marks are cleared instead of being
  // left on the wrong characters.
  if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
    m_editor->BraceHighlight(wxSTC_INVALID_POSITION, wxSTC_INVALID_POSITION);
}

void MainFrame::OnMarginClick(wxStyledTextEvent& event) {
  if (event.GetMargin() != m_foldMargin)
    return;
  const int line = m_editor->LineFromPosition(event.GetPosition());
  // Only fold header lines toggle; a click beside any other line in the fold margin does nothing.
  if (m_editor->GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG)
    m_editor->ToggleFold(line);
}

// Labels come from the top window's menu bar, without their accelerators.
void MainFrame::createContextMenu() {
  const auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
  const wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  const auto append = [&](int id) { AppendBarItem(bar, id, *m_contextMenu); };
  for (const int id : {wxID_CUT, wxID_COPY, wxID_PASTE, wxID_CLEAR})
    append(id);
  m_contextMenu->AppendSeparator();
  append(ID_MATCH_BRACE);
  append(ID_GOTO_LINE);
  m_contextMenu->AppendSeparator();
  append(ID_SELECT_LINE);
}

void MainFrame::OnContextMenu(wxMouseEvent& event) {
  // The mouse position is relative to the panel; going through screen coordinates turns it into
  // the editor's client coordinates, where PopupMenu on the editor expects it.
  const wxPoint position = m_editor->ScreenToClient(ClientToScreen(event.GetPosition()));
  m_editor->PopupMenu(m_contextMenu.get(), position);
}
