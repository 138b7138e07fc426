// Code templates of the control language, inserted at the caret.
#include "CommandIds.h"
#include "MainFrame.h"

#include <wx/stc/stc.h>

#include <string>

namespace {

// Used on its own and as the first half of the empty-GUI template; the control templates below
// assign to the int i it declares.
constexpr char DATATABLE[] = "datatable {\n    int i [0 : 100] = 1 channel 1;\n}\n";
constexpr char WINDOW_SKELETON[] =
    "window \"Main\" [600 : 600] {\n    page \"First\" {\n        vframe \"Frame\" expand stretch "
    "{\n        }\n    }\n}\n";

struct Template {
  int id;
  const char* text; // "\n" stands for the document's line end
};

// Searched linearly by templateText, where the first matching id wins. ID_TEMPLATE_EMPTY_GUI is
// absent because templateText builds that text itself.
constexpr Template templates[] = {
    {ID_TEMPLATE_DATATABLE, DATATABLE},
    {ID_TEMPLATE_WINDOW, "window \"Main\" [600 : 600] {\n}\n"},
    {ID_TEMPLATE_PAGE, "page \"Page\" {\n}\n"},
    {ID_TEMPLATE_FRAME, "vframe \"Frame\" expand stretch {\n}\n"},
    {ID_TEMPLATE_SLIDER, "hslider \"Slider\" id SLIDER [0 : 100] = 0 {\n    i = SLIDER;\n}\n"},
    {ID_TEMPLATE_BUTTON, "button \"Button\" {\n    i = 0;\n}\n"},
    {ID_TEMPLATE_COMBO,
     "combo \"Button\" id COMBO [\"Item1\", \"Item2\"] = 0 {\n    i = COMBO;\n}\n"},
    {ID_TEMPLATE_TEXT, "text \"Text\" id TEXT [0 : 100] = 0 {\n    i = TEXT;\n}\n"},
    {ID_TEMPLATE_KEYBOARD,
     "keyboard \"Keyboard\" id KEYB [0 : 10] base 21 notes 74\n    breakpoints [1 = 5, 20 = 5, "
     "43 = 6.2, 62 = 0.9] {\n    i = KEYB[KEYB_current];\n}\n"},
    {ID_TEMPLATE_ENVELOPE,
     "envelope \"Envelope\" id ENVELOPE\n    [0, 10, 1.5, 2, 2.5, 20, 0.2 , 10, 2, 11, 0.4] = "
     "2{\n    i = ENVELOPE[ENVELOPE_current];\n}\n"},
};

// An unknown id gives an empty string, which InsertTemplate takes as nothing to insert; the empty
// GUI is the datatable followed by the window skeleton.
std::string templateText(int id) {
  if (id == ID_TEMPLATE_EMPTY_GUI)
    return std::string(DATATABLE) + WINDOW_SKELETON;
  for (const Template& entry : templates)
    if (entry.id == id)
      return entry.text;
  return {};
}

// Any Scintilla end-of-line mode other than CRLF or CR falls back to "\n".
const char* lineEnd(int eolMode) {
  switch (eolMode) {
  case wxSTC_EOL_CRLF:
    return "\r\n";
  case wxSTC_EOL_CR:
    return "\r";
  default:
    return "\n";
  }
}

} // namespace

void MainFrame::InsertTemplate(int id) {
  const std::string text = templateText(id);
  if (text.empty())
    return;
  const std::string eol = lineEnd(m_editor->GetEOLMode());
  std::string inserted;
  // Each "\n" becomes the document's own line end; in CRLF mode "page \"Page\" {\n}\n" is inserted
  // as "page \"Page\" {\r\n}\r\n".
  for (const char c : text) {
    if (c == '\n')
      inserted += eol;
    else
      inserted += c;
  }
  // The length is passed explicitly, so the byte count of the converted text, not a terminator,
  // bounds what is inserted at the current position.
  m_editor->AddTextRaw(inserted.data(), static_cast<int>(inserted.size()));
}
