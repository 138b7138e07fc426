/*
 * A panel holding a splitter, with a styled text editor above and a message board below. The
 * constructor sets the editor's margins, markers, key bindings and caret behaviour, then applies
 * the live language and style tables through InitializeLanguage and StyleSetSize. FileLoad and
 * FileSave move whole files in and out as raw bytes; both reapply the language only after a
 * successful load. During each file operation, BusyEditor holds m_loading and the wait cursor. The
 * remaining methods forward to the editor or the board.
 */
#include "MainFrame.h"

#include "AtomicFile.h"
#include "CaretRest.h"
#include "ClipboardText.h"
#include "LanguageTables.h"
#include "MessageBoard.h"
#include "PreferenceRecords.h"
#include "WholeFile.h"
#include "myFindReplaceDlg.h"
#include "myGotoDlg.h"

#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

// Registers run-time type information without a factory, so the class cannot be created by name.
wxIMPLEMENT_ABSTRACT_CLASS(MainFrame, wxPanel);

namespace {

// Only the first font set on the default style uses this; StyleSetSize later applies the
// preference size to the language styles.
constexpr int DEFAULT_FONT_SIZE = 14;
// How long the caret blinks after the last key or click, as in GTK's fields.
constexpr std::chrono::milliseconds CARET_REST{10000};
// forEachStyle applies no style numbered above this.
constexpr int LAST_LANGUAGE_STYLE = 127;
// These flags are always ORed with m_extraFoldFlags, so the lines around contracted folds are
// drawn whatever the extra flags hold.
constexpr int FIXED_FOLD_FLAGS =
    wxSTC_FOLDFLAG_LINEBEFORE_CONTRACTED | wxSTC_FOLDFLAG_LINEAFTER_CONTRACTED;

// A null face becomes an empty name, which lets the toolkit choose a face of the teletype family.
wxFont teletypeFont(int size, const char* face) {
  return wxFont(size, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                face ? wxString(face) : wxString());
}

// First fixed-width face of the system, or none.
wxString firstFixedWidthFace() {
  const wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, true);
  return faces.empty() ? wxString() : faces[0];
}

// Record of the live language table with that name, after the first; else the
// first.
const LanguageRecord& findLanguage(const wxString& name) {
  // Starts at 1, so the first record is only ever the fallback; with g_LanguagePrefsSize at 1 the
  // loop never runs and the first record is always returned.
  for (int i = 1; i < g_LanguagePrefsSize; ++i)
    if (name == g_LanguagePrefs[i].name)
      return g_LanguagePrefs[i];
  return g_LanguagePrefs[0];
}

// Maps a record pointer back into the live table by address and returns the first record when the
// pointer is not one of the later ones.
const LanguageRecord& sameLanguage(const LanguageRecord* language) {
  for (int i = 1; i < g_LanguagePrefsSize; ++i)
    if (language == &g_LanguagePrefs[i])
      return g_LanguagePrefs[i];
  return g_LanguagePrefs[0];
}

// Styles of a record: calls styleSlot(style number, slot) for every slot in use.
template <typename StyleSlotFn>
void forEachStyle(const LanguageRecord& record, StyleSlotFn&& styleSlot) {
  for (int k = 0; k < LANGUAGE_STYLE_SLOTS; ++k) {
    // With firstStyle 0 the slots cover styles 0 to 31; with firstStyle 100 only slots 0 to 27
    // would be used, because 100 + 28 = 128 passes the limit.
    const int style = record.firstStyle + k;
    if (style > LAST_LANGUAGE_STYLE)
      break;
    const StyleSlot& slot = record.styles[static_cast<size_t>(k)];
    // Skips unused slots (type -1) and any type that does not index a row of the style table.
    if (slot.type >= 0 && slot.type < g_StylePrefsSize)
      styleSlot(style, slot);
  }
}

const StyleRecord& styleRow(const StyleSlot& slot) {
  return g_StylePrefs[static_cast<size_t>(slot.type)];
}

const char* flag(bool set) { return set ? "1" : "0"; }

// Line-end mode of a text: CR LF anywhere, else CR, else LF; -1 without any.
int eolModeOf(const std::string& text) {
  // CR LF is tested first because such text also contains bare CR and LF, so any CR LF makes the
  // whole text CR LF; text with a bare CR and no CR LF counts as CR even if it also has LF.
  if (text.find("\r\n") != std::string::npos)
    return wxSTC_EOL_CRLF;
  if (text.find('\r') != std::string::npos)
    return wxSTC_EOL_CR;
  if (text.find('\n') != std::string::npos)
    return wxSTC_EOL_LF;
  return -1;
}

// Busy cursor and load flag for the length of one file operation.
class BusyEditor {
public:
  // The flag is a reference to the frame's m_loading; the destructor restores the cursor and
  // clears the flag on every return path, including early failure returns.
  BusyEditor(wxStyledTextCtrl* editor, bool& loading, bool load)
      : m_editor(editor), m_loading(loading) {
    m_loading = load;
    m_editor->SetSTCCursor(wxSTC_CURSORWAIT);
  }
  ~BusyEditor() {
    m_editor->SetSTCCursor(wxSTC_CURSORNORMAL);
    m_loading = false;
  }
  BusyEditor(const BusyEditor&) = delete;
  BusyEditor& operator=(const BusyEditor&) = delete;

private:
  wxStyledTextCtrl* m_editor;
  bool& m_loading;
};

} // namespace

MainFrame::MainFrame(wxWindow* parent, int id, const wxString& /*title*/, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL, "panel") {
  // A sash gravity of 1.0 gives all growth and shrinkage to the editor pane, and neither pane can
  // be dragged below 100 pixels.
  m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 100),
                                    wxCLIP_CHILDREN | wxSP_LIVE_UPDATE, "splitter");
  m_splitter->SetSashGravity(1.0);
  m_splitter->SetMinimumPaneSize(100);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  m_editor = new wxStyledTextCtrl(m_splitter, wxID_ANY);
  // This runs before the default style is set, so the font and colours below reach only the
  // default style; the language styles get theirs in InitializeLanguage.
  m_editor->StyleClearAll();
  m_editor->StyleSetFont(wxSTC_STYLE_DEFAULT,
                         teletypeFont(DEFAULT_FONT_SIZE, firstFixedWidthFace().utf8_str()));
  m_editor->StyleSetForeground(wxSTC_STYLE_DEFAULT, wxColour("BLACK"));
  m_editor->StyleSetBackground(wxSTC_STYLE_DEFAULT, wxColour("WHITE"));
  m_editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour("DARK GREY"));
  m_editor->StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxColour("WHITE"));
  m_editor->StyleSetForeground(wxSTC_STYLE_INDENTGUIDE, wxColour("DARK GREY"));
  m_editor->SetCaretLineBackground(wxColour("YELLOW"));
  m_editor->StyleSetForeground(wxSTC_STYLE_BRACELIGHT, wxColour("BLUE"));
  m_editor->StyleSetForeground(wxSTC_STYLE_BRACEBAD, wxColour("RED"));

  m_editor->SetVisiblePolicy(wxSTC_VISIBLE_SLOP | wxSTC_VISIBLE_STRICT, 1);
  m_editor->SetXCaretPolicy(wxSTC_CARET_SLOP | wxSTC_CARET_STRICT | wxSTC_CARET_EVEN, 1);
  m_editor->SetYCaretPolicy(wxSTC_CARET_SLOP | wxSTC_CARET_STRICT | wxSTC_CARET_EVEN, 1);

  m_numberMargin = 0;
  // Wide enough for six digits plus one character of padding in the line-number style.
  m_numberMarginWidth = m_editor->TextWidth(wxSTC_STYLE_LINENUMBER, "_999999");
  m_editor->SetMarginType(m_numberMargin, wxSTC_MARGIN_NUMBER);

  m_foldMargin = 1;
  m_foldMarginWidth = 16;
  m_editor->SetMarginType(m_foldMargin, wxSTC_MARGIN_SYMBOL);
  // The fold margin shows both fold markers and bookmarks, but it stays zero-width until a
  // language with folding widens it.
  m_editor->SetMarginMask(m_foldMargin, wxSTC_MASK_FOLDERS | BOOKMARK_MASK);
  m_editor->SetMarginWidth(m_foldMargin, 0);
  m_editor->SetMarginSensitive(m_foldMargin, false);
  // InitializeLanguage ORs this with the fixed fold flags each time it runs.
  m_extraFoldFlags = 0;

  // Keys left to the main window's menus, or to nothing.
  const struct {
    int key;
    int modifiers;
  } clearedKeys[] = {
      {wxSTC_KEY_TAB, 0},
      {wxSTC_KEY_TAB, wxSTC_KEYMOD_SHIFT},
      {'A', wxSTC_KEYMOD_CTRL},
      {'C', wxSTC_KEYMOD_CTRL},
      {'D', wxSTC_KEYMOD_CTRL},
      {'D', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
      {'F', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_ALT},
      {'L', wxSTC_KEYMOD_CTRL},
      {'L', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
      {'T', wxSTC_KEYMOD_CTRL},
      {'T', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
      {'U', wxSTC_KEYMOD_CTRL},
      {'U', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT},
      {'V', wxSTC_KEYMOD_CTRL},
      {'X', wxSTC_KEYMOD_CTRL},
      {'Y', wxSTC_KEYMOD_CTRL},
      {'Z', wxSTC_KEYMOD_CTRL},
  };
  // CmdKeyClear removes the editor's own binding for each pair listed, so those keys no longer
  // trigger the editor's built-in commands.
  for (const auto& binding : clearedKeys)
    m_editor->CmdKeyClear(binding.key, binding.modifiers);

  // The bookmark circle is drawn in the fold margin, whose mask includes BOOKMARK_MASK.
  m_editor->MarkerDefine(BOOKMARK, wxSTC_MARK_CIRCLE);
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDER, wxSTC_MARK_DOTDOTDOT, wxNullColour,
                         wxColour("BLACK"));
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_ARROWDOWN, wxNullColour,
                         wxColour("BLACK"));
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_EMPTY);
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_DOTDOTDOT);
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_ARROWDOWN);
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_EMPTY);
  m_editor->MarkerDefine(wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_EMPTY);

  m_spacerMargin = 2;
  m_spacerMarginWidth = 8;
  m_editor->SetMarginType(m_spacerMargin, wxSTC_MARGIN_SYMBOL);
  m_editor->SetMarginWidth(m_spacerMargin, m_spacerMarginWidth);
  m_editor->SetMarginSensitive(m_spacerMargin, false);
  m_editor->SetMarginRight(8);

  m_editor->SetTabIndents(true);
  m_editor->SetBackSpaceUnIndents(true);
  m_editor->UsePopUp(wxSTC_POPUP_ALL);
  m_editor->SetLayoutCache(wxSTC_CACHE_PAGE);
  m_editor->SetBufferedDraw(true);
  // The editor reports only these kinds of change in its modification events.
  m_editor->SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_CHANGESTYLE |
                            wxSTC_PERFORMED_USER | wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO |
                            wxSTC_MOD_BEFOREDELETE);

  m_widestLine = 0;
  // m_language must be set first, because InitializeLanguage takes the lexer from it.
  m_language = controlLanguage();
  InitializeLanguage(m_language->name);
  // Replaces the row sizes set by InitializeLanguage with the preferred font size.
  StyleSetSize(g_EditorPrefs.fontSize);

  m_board = new MessageBoard(m_splitter, wxID_ANY, wxDefaultPosition, wxSize(-1, -1), 0, nullptr,
                             wxLB_SINGLE);
  m_splitter->SplitHorizontally(m_editor, m_board);

  sizer->Add(m_splitter, 1, wxEXPAND, 0);
  SetSizerAndFit(sizer);
  Layout();

  // The dialogs are created once here and reused for every search and jump.
  m_findDialog = new myFindReplaceDlg(this, wxEmptyString, wxEmptyString, 0);
  m_searchAnchor = 0;
  m_replaceMode = false;
  m_gotoDialog = new myGotoDlg(this);
  m_loading = false;

  m_contextMenu = std::make_unique<wxMenu>();
  createContextMenu();
  // CaretRest binds to the editor, so it must come after the editor exists; as a member it is
  // destroyed before the base panel destroys its child windows, so its destructor still finds the
  // editor.
  m_caretRest = std::make_unique<CaretRest>(*m_editor, CARET_REST);
  m_clipboardText = std::make_unique<ClipboardText>();
}

// The dialogs go with the window tree; the context menu with its owner.
MainFrame::~MainFrame() = default;

bool MainFrame::InitializeLanguage(const wxString& name) {
  // The styles and folding come from the record named here, while the lexer comes from m_language;
  // with a single language both are the same record.
  const LanguageRecord& record = findLanguage(name);
  m_editor->SetLexer(m_language->lexer);

  // Resets the view settings first, so that nothing left over from an earlier language survives
  // the record applied below.
  m_editor->SetOvertype(false);
  m_editor->SetReadOnly(false);
  m_editor->SetWrapMode(wxSTC_WRAP_NONE);
  m_editor->SetViewEOL(g_EditorPrefs.displayEOL);
  m_editor->SetIndentationGuides(wxSTC_IV_REAL);
  m_editor->SetEdgeMode(wxSTC_EDGE_NONE);
  m_editor->SetViewWhiteSpace(g_EditorPrefs.whiteSpace ? wxSTC_WS_VISIBLEALWAYS
                                                       : wxSTC_WS_INVISIBLE);
  m_editor->SetCaretLineVisible(true);
  m_editor->SetEndAtLastLine(true);
  m_editor->SetMarginWidth(m_numberMargin, m_numberMarginWidth);

  // Counts only slots with non-null words, in slot order; for Tamric, slot 5 gets set 0, slot 16
  // gets set 1 and slot 17 gets set 2.
  int keywordSet = 0;
  forEachStyle(record, [&](int style, const StyleSlot& slot) {
    const StyleRecord& row = styleRow(slot);
    m_editor->StyleSetFont(style, teletypeFont(row.size, row.fontName));
    // A null colour leaves the style's current colour unchanged.
    if (row.foreground)
      m_editor->StyleSetForeground(style, wxColour(row.foreground));
    if (row.background)
      m_editor->StyleSetBackground(style, wxColour(row.background));
    m_editor->StyleSetBold(style, (row.fontStyle & STYLE_BOLD) != 0);
    m_editor->StyleSetItalic(style, (row.fontStyle & STYLE_ITALIC) != 0);
    m_editor->StyleSetUnderline(style, (row.fontStyle & STYLE_UNDERLINE) != 0);
    m_editor->StyleSetVisible(style, (row.fontStyle & STYLE_HIDDEN) == 0);
    m_editor->StyleSetCase(style, row.letterCase);
    if (slot.words)
      m_editor->SetKeyWords(keywordSet++, slot.words);
  });

  // Zero fold bits hide the fold margin and stop it from taking clicks.
  const bool folds = record.folds != 0;
  m_editor->SetMarginWidth(m_foldMargin, folds ? m_foldMarginWidth : 0);
  m_editor->SetMarginSensitive(m_foldMargin, folds);
  const struct {
    const char* property;
    int bit;
  } foldProperties[] = {
      {"fold.comment", FOLD_COMMENT},
      {"fold.compact", FOLD_COMPACT},
      {"fold.preprocessor", FOLD_PREPROCESSOR},
      {"fold.html", FOLD_HTML},
      {"fold.html.preprocessor", FOLD_HTML_PREPROCESSOR},
      {"fold.comment.python", FOLD_COMMENT_PYTHON},
      {"fold.quotes.python", FOLD_QUOTES_PYTHON},
  };
  // "fold" switches folding as a whole, and each bit below sets one lexer property; Tamric's
  // FOLD_COMMENT gives fold.comment "1" and "0" for all the others.
  m_editor->SetProperty("fold", flag(folds));
  for (const auto& property : foldProperties)
    m_editor->SetProperty(property.property, flag((record.folds & property.bit) != 0));
  m_editor->SetFoldFlags(m_extraFoldFlags | FIXED_FOLD_FLAGS);

  m_editor->SetIndent(record.indent);
  // An indent below 1 still leaves the tab width at 4.
  m_editor->SetTabWidth(record.indent < 1 ? 4 : record.indent);
  m_editor->SetUseTabs((record.flags & LANGUAGE_FLAG_USE_BLANKS) == 0);
  m_editor->SetEdgeColumn(record.edgeColumn);
  // Wrapping was switched off above, so only records with the wrap bit wrap.
  if (record.flags & LANGUAGE_FLAG_WRAP)
    m_editor->SetWrapMode(wxSTC_WRAP_WORD);

  // The base record is applied after this one, so its settings win for any style both set; the
  // font size is then reapplied because InitializeLanguage sets each style's size from its row.
  if (record.baseLanguage && *record.baseLanguage) {
    InitializeLanguage(record.baseLanguage);
    StyleSetSize(g_EditorPrefs.fontSize);
  }
  return true;
}

void MainFrame::StyleSetSize(int size) {
  const int points = usableFontSize(size);
  // Always uses the live table's record for m_language, which is the first record unless
  // m_language points at a later one.
  forEachStyle(sameLanguage(m_language), [&](int style, const StyleSlot& slot) {
    m_editor->StyleSetFont(style, teletypeFont(points, styleRow(slot).fontName));
  });
  // The brace marks in the font of the text, bold in their own colours.
  for (const int style : {wxSTC_STYLE_BRACELIGHT, wxSTC_STYLE_BRACEBAD}) {
    // The brace styles take the face of style row 0, so they match the default text.
    m_editor->StyleSetFont(style, teletypeFont(points, g_StylePrefs[0].fontName));
    m_editor->StyleSetBold(style, true);
  }
}

// Reads the whitespace preference; the argument is not used.
void MainFrame::ViewWS(bool) {
  m_editor->SetViewWhiteSpace(g_EditorPrefs.whiteSpace ? wxSTC_WS_VISIBLEALWAYS
                                                       : wxSTC_WS_INVISIBLE);
}

void MainFrame::DisplayEOL(bool show) { m_editor->SetViewEOL(show); }

bool MainFrame::FileLoad(const wxString& name) {
  // An empty name reloads the current file.
  const wxString path = name.empty() ? m_fileName : name;
  BusyEditor busy(m_editor, m_loading, true);
  std::string contents;
  // On failure, returns before the editor and m_fileName change, so both keep the previous
  // document.
  if (!ReadWholeFile(path, contents, INT_MAX))
    return false;
  m_fileName = path;

  m_editor->ClearAll();
  // The bytes go in unconverted. The undo history is then emptied, so the load itself cannot be
  // undone, and the save point makes IsDirty false.
  m_editor->AddTextRaw(contents.data(), static_cast<int>(contents.size()));
  m_editor->EmptyUndoBuffer();
  m_editor->SetSavePoint();
  m_editor->GotoPos(0);

  const int eolMode = eolModeOf(contents);
  // Text without any line end keeps the editor's current line-end mode.
  if (eolMode >= 0)
    m_editor->SetEOLMode(eolMode);

  // Scroll width from positions only, without measuring text.
  const int charWidth = GetCharWidth() + 1;
  const int lines = m_editor->GetLineCount();
  int widest = 0;
  for (int line = 0; line < lines; ++line)
    widest =
        std::max(widest, m_editor->GetLineEndPosition(line) - m_editor->PositionFromLine(line));
  m_widestLine = widest > INT_MAX / charWidth ? INT_MAX : widest * charWidth;
  // The width left for text after all three margins, counting the fold margin's width even when
  // that margin is hidden.
  const int textWidth = m_editor->GetClientSize().GetWidth() - m_numberMarginWidth -
                        m_foldMarginWidth - m_spacerMarginWidth;
  const int scrollWidth = std::max(m_widestLine, textWidth);
  // The scroll width is never less than the visible text width; a result of zero or less, as with
  // a window not yet sized and an empty file, leaves the scroll width alone.
  if (scrollWidth > 0)
    m_editor->SetScrollWidth(scrollWidth);

  // The language is reapplied only after a successful load.
  m_language = controlLanguage();
  InitializeLanguage(m_language->name);
  StyleSetSize(g_EditorPrefs.fontSize);
  return true;
}

bool MainFrame::FileSave(wxString& name) {
  // An unmodified document with no new name is not written, and the call counts as success; a new
  // name writes the document even when it is unmodified.
  if (!m_editor->GetModify() && name.empty())
    return true;
  const wxString path = name.empty() ? m_fileName : name;
  // Fails when there is neither a new name nor a current file.
  if (path.empty())
    return false;
  BusyEditor busy(m_editor, m_loading, false);
  const wxCharBuffer text = m_editor->GetTextRaw();
  // The length comes from the editor, so any zero bytes in the text are kept.
  const std::string contents(text.data(), static_cast<size_t>(m_editor->GetLength()));
  // On failure the file name and save point stay as they were, so the document stays dirty.
  if (!writeFileAtomically(std::string(path.utf8_str()), contents))
    return false;
  m_fileName = path;
  m_editor->SetSavePoint();
  return true;
}

bool MainFrame::IsDirty() { return m_editor->GetModify(); }

// Keeps m_fileName, so a later FileSave with an empty name writes to the old path.
void MainFrame::Reset() {
  m_editor->ClearAll();
  m_editor->EmptyUndoBuffer();
  m_editor->SetSavePoint();
}

int MainFrame::TotalChars() { return m_editor->GetLength(); }
int MainFrame::TotalLines() { return m_editor->GetLineCount(); }
bool MainFrame::GetOvertype() { return m_editor->GetOvertype(); }
int MainFrame::GetCurrentLine() { return m_editor->GetCurrentLine(); }
int MainFrame::GetCurrentPos() { return m_editor->GetCurrentPos(); }
int MainFrame::PositionFromLine(int line) { return m_editor->PositionFromLine(line); }
void MainFrame::GotoLine(int line) { m_editor->GotoLine(line); }
int MainFrame::GetFirstVisibleLine() { return m_editor->GetFirstVisibleLine(); }
void MainFrame::LineScroll(int columns, int lines) { m_editor->LineScroll(columns, lines); }
// The message board is the splitter's lower pane.
void MainFrame::ResetBoard() { m_board->Clear(); }
void MainFrame::AppendMessageOnBoard(wxString text) { m_board->Append(text); }
