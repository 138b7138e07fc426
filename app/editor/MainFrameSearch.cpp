// Search and replace of the editor page.
#include "MainFrame.h"

#include "CommandIds.h"
#include "myFindReplaceDlg.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <algorithm>

namespace {

// The editor's search flags for the dialog's flags word.
int editorFlags(int flags) {
  int result = 0;
  if (flags & FIND_FLAG_WHOLEWORD)
    result |= wxSTC_FIND_WHOLEWORD;
  if (flags & FIND_FLAG_MATCHCASE)
    result |= wxSTC_FIND_MATCHCASE;
  if (flags & FIND_FLAG_REGEX)
    result |= wxSTC_FIND_REGEXP;
  return result;
}

int clampTo(int position, int length) { return std::clamp(position, 0, length); }

void searchMessage(wxWindow* parent, const wxString& text, const wxString& title) {
  wxMessageBox(text, title, wxOK | wxICON_INFORMATION, parent);
}

void notFoundMessage(wxWindow* parent, const wxString& text, const wxString& title) {
  searchMessage(parent, _("Can't anymore find the string: \"") + text + _("\""), title);
}

// False, after telling the user, for an empty search text.
bool searchTextGiven(wxWindow* parent, const wxString& text) {
  if (text.empty())
    searchMessage(parent, _("Can't find anything with empty string"), _("Find string"));
  return !text.empty();
}

void focusEditor(wxStyledTextCtrl& editor) {
  editor.SetSTCFocus(true);
  editor.SetFocus();
}

// Replaces the match in the target, which then spans the replacement; an
// anchor after the match moves with the text. Returns the match's length.
int replaceMatch(wxStyledTextCtrl& editor, int& anchor, const wxString& replacement) {
  const int start = editor.GetTargetStart();
  const int matched = editor.GetTargetEnd() - start;
  const int lengthBefore = editor.GetLength();
  editor.ReplaceTarget(replacement);
  if (start < anchor)
    anchor += editor.GetLength() - lengthBefore;
  return matched;
}

// From the target to the end of the text (backwards: to its start), then from
// the other end up to the anchor, each match replaced once: no search enters
// a replacement, passes the anchor twice or stays on an empty match.
void replaceAll(wxStyledTextCtrl& editor, int& anchor, const wxString& text,
                const wxString& replacement, int flags) {
  if (editor.GetReadOnly()) // nothing would change, and the search would not move on
    return;
  const bool forward = (flags & FIND_FLAG_DOWN) != 0;
  anchor = clampTo(anchor, editor.GetLength());
  int from = clampTo(forward ? editor.GetTargetEnd() : editor.GetTargetStart(), editor.GetLength());
  bool wrapped = forward ? from < anchor : from > anchor;
  int bound = wrapped ? anchor : (forward ? editor.GetLength() : 0);
  editor.SetSearchFlags(editorFlags(flags));
  for (;;) {
    // Empty matches count from the pass's lower end up to, not at, its upper
    // end: in [from, bound) forwards, in [bound, from) backwards.
    while (forward ? from < bound : from > bound) {
      editor.SetTargetRange(from, bound);
      const int found = editor.SearchInTarget(text);
      if (found < 0)
        break;
      const bool empty = editor.GetTargetEnd() == found;
      if (forward && empty && found == bound)
        break;
      if (!forward && empty && found == from) {
        from = editor.PositionBefore(from);
        continue;
      }
      const int matched = replaceMatch(editor, anchor, replacement);
      if (forward) {
        bound = wrapped ? anchor : editor.GetLength();
        from = matched > 0 ? editor.GetTargetEnd() : editor.PositionAfter(editor.GetTargetEnd());
      } else {
        from = found;
      }
    }
    if (wrapped)
      break;
    wrapped = true;
    from = forward ? 0 : editor.GetLength();
    bound = anchor;
  }
}

} // namespace

int MainFrame::FindString(const wxString& text, int flags) {
  const int length = m_editor->GetLength();
  const bool forward = (flags & FIND_FLAG_DOWN) != 0;
  const int anchor = clampTo(m_searchAnchor, length);
  int start = 0;
  int end = 0;
  bool wrap = false;
  if (forward) {
    start = clampTo(m_editor->GetTargetEnd(), length);
    wrap = anchor <= start;
    end = wrap ? length : anchor;
  } else {
    start = clampTo(m_editor->GetTargetStart(), length);
    wrap = anchor >= start;
    end = wrap ? 0 : anchor;
  }
  m_editor->SetSearchFlags(editorFlags(flags));
  m_editor->SetTargetRange(start, end);
  const int found = m_editor->SearchInTarget(text);
  if (found >= 0 || !wrap)
    return found;
  m_editor->SetTargetRange(forward ? 0 : length, anchor);
  return m_editor->SearchInTarget(text);
}

// Find and Replace: the dialog, then the command its button asks for.
void MainFrame::ShowFindDialog(long mode) {
  m_searchAnchor = m_editor->GetCurrentPos();
  m_editor->SetTargetRange(m_searchAnchor, m_searchAnchor);
  m_replaceMode = (mode & FIND_MODE_REPLACE) != 0;
  if (m_editor->GetSelectionEnd() > m_editor->GetSelectionStart())
    m_findDialog->SetFindString(m_editor->GetSelectedText());
  wxCommandEvent next(wxEVT_MENU);
  switch (m_findDialog->ShowModal(mode)) {
  case wxID_OK:
    OnFindNext(next);
    break;
  case ID_REPLACE:
    OnReplaceNext(next);
    break;
  case ID_REPLACE_ALL:
    OnReplaceAll(next);
    break;
  default:
    break;
  }
}

// Find next and previous: a search from position that selects the match.
void MainFrame::FindFrom(int position, int flags) {
  const wxString text = m_findDialog->GetFindString();
  if (!searchTextGiven(this, text))
    return;
  m_searchAnchor = position;
  m_editor->SetTargetRange(position, position);
  if (FindString(text, flags) >= 0) {
    m_editor->SetSelection(m_editor->GetTargetStart(), m_editor->GetTargetEnd());
    m_editor->EnsureCaretVisible();
  } else {
    notFoundMessage(this, text, _("Find string"));
  }
  focusEditor(*m_editor);
}

void MainFrame::OnFind(wxCommandEvent&) { ShowFindDialog(wxDEFAULT_DIALOG_STYLE); }

void MainFrame::OnFindNext(wxCommandEvent&) {
  FindFrom(m_editor->GetCurrentPos(), m_findDialog->GetFlags());
}

// Starts before the selection, so that a match just found is stepped over.
void MainFrame::OnFindPrev(wxCommandEvent&) {
  FindFrom(m_editor->GetSelectionStart(), m_findDialog->GetFlags() & ~FIND_FLAG_DOWN);
}

void MainFrame::OnReplace(wxCommandEvent&) { ShowFindDialog(FIND_MODE_REPLACE); }

void MainFrame::OnReplaceNext(wxCommandEvent&) {
  if (!m_replaceMode)
    return;
  const wxString text = m_findDialog->GetFindString();
  if (!searchTextGiven(this, text))
    return;
  const int flags = m_findDialog->GetFlags();
  if (FindString(text, flags) >= 0) {
    const int matched = replaceMatch(*m_editor, m_searchAnchor, m_findDialog->GetReplaceString());
    const int start = m_editor->GetTargetStart();
    const int end = m_editor->GetTargetEnd();
    m_editor->SetSelection(start, end);
    m_editor->EnsureCaretVisible();
    // After an empty match the next search starts a character on.
    if (matched == 0 && (flags & FIND_FLAG_DOWN))
      m_editor->SetTargetEnd(m_editor->PositionAfter(end));
    else if (matched == 0)
      m_editor->SetTargetStart(m_editor->PositionBefore(start));
  } else {
    notFoundMessage(this, text, _("Replace string"));
  }
  focusEditor(*m_editor);
}

void MainFrame::OnReplaceAll(wxCommandEvent&) {
  if (!m_replaceMode)
    return;
  const wxString text = m_findDialog->GetFindString();
  if (!searchTextGiven(this, text))
    return;
  m_editor->BeginUndoAction();
  replaceAll(*m_editor, m_searchAnchor, text, m_findDialog->GetReplaceString(),
             m_findDialog->GetFlags());
  m_editor->EndUndoAction();
  searchMessage(this, _("All occurence of text \"") + text + _("\" have been replaced"),
                _("Replace string"));
  m_replaceMode = false;
}

void MainFrame::OnFindUI(wxUpdateUIEvent& event) { event.Enable(m_editor->GetLength() > 0); }
void MainFrame::OnFindNextUI(wxUpdateUIEvent& event) { OnFindUI(event); }
void MainFrame::OnFindPrevUI(wxUpdateUIEvent& event) { OnFindUI(event); }

void MainFrame::OnReplaceUI(wxUpdateUIEvent& event) {
  event.Enable(!m_editor->GetReadOnly() && m_editor->GetLength() > 0);
}
void MainFrame::OnReplaceNextUI(wxUpdateUIEvent& event) { OnReplaceUI(event); }
