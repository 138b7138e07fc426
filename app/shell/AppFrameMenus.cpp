/*
 * Builds the frame's menu bar, tool bar and status bar. Each plain menu item is registered with
 * menuKeys through append, and the file lists recentFiles and pageList are attached to the File
 * and Window menus and to the toolbar's combo box, which they then fill with entries. Tool bar and
 * status bar can be built and removed while running; the toggle handlers store the new state in
 * g_CommonPrefs and save it, and the create and delete methods return early when the bar is
 * already in the wanted state. pageCombo lives on the tool bar, so it exists only while the tool
 * bar does.
 */
#include "AppFrame.h"

#include "CommandIds.h"
#include "MenuKeys.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "wxFileList.h"

#include "copy.xpm"
#include "cut.xpm"
#include "help.xpm"
#include "new.xpm"
#include "open.xpm"
#include "paste.xpm"
#include "play3D.xpm"
#include "print.xpm"
#include "save.xpm"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace {

// OnFileRecents subtracts this id to find the entry.
constexpr int RECENT_FIRST_ID = wxID_FILE1;
constexpr int NAME_LENGTH = 24;  // shown length of a file-list entry in menus
constexpr int COMBO_LENGTH = 32; // shown length of a page in the combo box
constexpr int PARTIAL_FLAGS = 3; // shortening flags of every file-list binding
constexpr int STATUS_FIELDS = 3;
constexpr int FIELD_TEXT_MARGIN = 2; // status bar: from a field's border to its text

// Appends a plain item with a translated label, optionally with a picture;
// keys keeps its accelerator.
void append(MenuKeys& keys, wxMenu* menu, int id, const char* label,
            const char* const* picture = nullptr) {
  // One translated text goes to both menuKeys and the item, so the accelerator after the tab is
  // recorded as shown.
  const wxString text = wxGetTranslation(label);
  keys.Add(id, text);
  auto* item = new wxMenuItem(menu, id, text, wxEmptyString, wxITEM_NORMAL);
  if (picture)
    item->SetBitmap(wxBitmap(picture));
  menu->Append(item);
}

void appendCheck(wxMenu* menu, int id, const char* label) {
  // Check items are not registered with menuKeys and carry no accelerator.
  menu->AppendCheckItem(id, wxGetTranslation(label), wxEmptyString);
}

wxMenu* createEditMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  append(keys, menu, wxID_UNDO, "&Undo\tCtrl+Z");
  append(keys, menu, wxID_REDO, "&Redo\tCtrl+Y");
  menu->AppendSeparator();
  append(keys, menu, wxID_CUT, "Cu&t\tCtrl+X", cut_xpm);
  append(keys, menu, wxID_COPY, "&Copy\tCtrl+C", copy_xpm);
  append(keys, menu, wxID_PASTE, "&Paste\tCtrl+V", paste_xpm);
  append(keys, menu, wxID_CLEAR, "&Delete\tDel");
  keys.PassOnWhenDisabled(wxID_CLEAR); // without a selection the editor deletes a character
  menu->AppendSeparator();
  append(keys, menu, ID_INDENT_MORE, "Indent increase\tTab");
  append(keys, menu, ID_INDENT_LESS, "Indent decrease\tShift+Tab");
  // Indent decrease starts disabled.
  menu->Enable(ID_INDENT_LESS, false);
  menu->AppendSeparator();
  append(keys, menu, wxID_SELECTALL, "&Select all\tCtrl+A");
  append(keys, menu, ID_SELECT_LINE, "&Select line\tCtrl+L");
  menu->AppendSeparator();
  append(keys, menu, wxID_FIND, "&Find ...\tCtrl+F");
  append(keys, menu, ID_FIND_NEXT, "Find &next\tF3");
  append(keys, menu, ID_FIND_PREVIOUS, "Find pre&vious\tShift+F3");
  append(keys, menu, ID_REPLACE, "&Replace ...\tCtrl+H");
  append(keys, menu, ID_REPLACE_AGAIN, "Replace &again\tShift+F4");
  menu->AppendSeparator();
  append(keys, menu, ID_GOTO_LINE, "&Goto ...\tCtrl+G");
  append(keys, menu, ID_MATCH_BRACE, "&Match brace\tCtrl+F1");
  menu->AppendSeparator();
  append(keys, menu, ID_BOOKMARK_TOGGLE, "Toggle bookmark\tCtrl+D");
  append(keys, menu, ID_BOOKMARK_NEXT, "Next &bookmark\tCtrl+B");
  append(keys, menu, ID_BOOKMARK_PREVIOUS, "Previous bookmark\tCtrl+Shift+B");
  append(keys, menu, ID_BOOKMARK_CLEAR_ALL, "Clear all bookmarks");
  menu->AppendSeparator();
  append(keys, menu, ID_EDIT_PREFERENCES, "Pr&eferences ...");
  return menu;
}

wxMenu* createTemplatesMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  append(keys, menu, ID_TEMPLATE_EMPTY_GUI, "Empty &GUI\tCtrl+0");
  menu->AppendSeparator();
  append(keys, menu, ID_TEMPLATE_DATATABLE, "&Datatable");
  menu->AppendSeparator();
  append(keys, menu, ID_TEMPLATE_WINDOW, "&Window section\tCtrl+1");
  append(keys, menu, ID_TEMPLATE_PAGE, "&Page section\tCtrl+2");
  append(keys, menu, ID_TEMPLATE_FRAME, "&Frame section\tCtrl+3");
  menu->AppendSeparator();
  append(keys, menu, ID_TEMPLATE_SLIDER, "&Slider\tCtrl+4");
  append(keys, menu, ID_TEMPLATE_BUTTON, "&Button\tCtrl+5");
  append(keys, menu, ID_TEMPLATE_COMBO, "&Combo\tCtrl+6");
  append(keys, menu, ID_TEMPLATE_TEXT, "&Text control\tCtrl+7");
  append(keys, menu, ID_TEMPLATE_KEYBOARD, "&Keyboard\tCtrl+8");
  append(keys, menu, ID_TEMPLATE_ENVELOPE, "&Envelope\tCtrl+9");
  return menu;
}

wxMenu* createViewMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  appendCheck(menu, ID_VIEW_TOOLBAR, "Tool &bar");
  appendCheck(menu, ID_VIEW_STATUSBAR, "Status b&ar");
  menu->AppendSeparator();
  append(keys, menu, ID_TOGGLE_FOLD, "&Toggle fold\tCtrl+T");
  menu->AppendSeparator();
  appendCheck(menu, ID_SHOW_WHITESPACE, "Show white &space");
  appendCheck(menu, ID_SHOW_EOL, "Show &end of lines");
  return menu;
}

wxMenu* createBuildMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  append(keys, menu, ID_RUN, "&Run\tF5", play3D_xpm);
  menu->AppendSeparator();
  append(keys, menu, ID_CLEAR_BOARD, "Clear &message board");
  return menu;
}

wxMenu* createToolsMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  append(keys, menu, ID_CHAR_TABLE, "&Show charset table ...");
  menu->AppendSeparator();
  auto* lineEnds = new wxMenu;
  append(keys, lineEnds, ID_EOL_TO_CRLF, "CR+LF (&Windows)");
  append(keys, lineEnds, ID_EOL_TO_CR, "CR (&Macintosh)");
  append(keys, lineEnds, ID_EOL_TO_LF, "LF (&Unix)");
  // The line-end submenu sits under its own id in the Tools menu.
  menu->Append(ID_CONVERT_EOL, _("Convert &end of lines to"), lineEnds, wxEmptyString);
  return menu;
}

wxMenu* createHelpMenu(MenuKeys& keys) {
  auto* menu = new wxMenu;
  append(keys, menu, wxID_HELP_CONTENTS, "&Content\tF1", help_xpm);
  menu->AppendSeparator();
  append(keys, menu, wxID_ABOUT, "&About ...\tShift+F1");
  return menu;
}

} // namespace

void AppFrame::CreateMenu() {
  fileMenu = new wxMenu;
  append(menuKeys, fileMenu, wxID_NEW, "&New\tCtrl+N", new_xpm);
  append(menuKeys, fileMenu, wxID_OPEN, "&Open ...\tCtrl+O", open_xpm);
  append(menuKeys, fileMenu, wxID_SAVE, "&Save\tCtrl+S", save_xpm);
  append(menuKeys, fileMenu, wxID_SAVEAS, "Save &as ...\tCtrl+Shift+S");
  append(menuKeys, fileMenu, wxID_CLOSE, "&Close\tCtrl+W");
  if (recentFiles)
    recentFiles->UseMenu(fileMenu, RECENT_FIRST_ID, static_cast<int>(fileMenu->GetMenuItemCount()),
                         NAME_LENGTH, PARTIAL_FLAGS);
  fileMenu->AppendSeparator();
  append(menuKeys, fileMenu, ID_FILE_PROPERTIES, "Propert&ies ...\tCtrl+I");
  fileMenu->AppendSeparator();
  append(menuKeys, fileMenu, wxID_PRINT_SETUP, "Print Set&up ...");
  append(menuKeys, fileMenu, wxID_PREVIEW, "Print Pre&view\tCtrl+Shift+P");
  append(menuKeys, fileMenu, wxID_PRINT, "&Print ...\tCtrl+P", print_xpm);
  fileMenu->AppendSeparator();
  append(menuKeys, fileMenu, wxID_EXIT, "&Quit\tCtrl+Q");

  windowMenu = new wxMenu;
  append(menuKeys, windowMenu, ID_PAGE_NEXT, "&Next\tCtrl+Tab");
  append(menuKeys, windowMenu, ID_PAGE_PREVIOUS, "&Previous\tCtrl+Shift+Tab");
  // The page entries go after Next and Previous, at position two, with ids from ID_PAGE_FIRST that
  // OnWindows maps back to indexes.
  pageList->UseMenu(windowMenu, ID_PAGE_FIRST, static_cast<int>(windowMenu->GetMenuItemCount()),
                    NAME_LENGTH, PARTIAL_FLAGS);
  windowMenu->AppendSeparator();
  append(menuKeys, windowMenu, ID_ALL_WINDOWS, "&All windows ...");
  windowMenu->AppendSeparator();
  append(menuKeys, windowMenu, ID_RESTORE_LAYOUT, "Restore default layout");

  auto* bar = new wxMenuBar;
  bar->Append(fileMenu, _("&File"));
  bar->Append(createEditMenu(menuKeys), _("&Edit"));
  bar->Append(createTemplatesMenu(menuKeys), _("&Templates"));
  bar->Append(createViewMenu(menuKeys), _("&View"));
  bar->Append(createBuildMenu(menuKeys), _("B&uild"));
  bar->Append(createToolsMenu(menuKeys), _("T&ools"));
  bar->Append(windowMenu, _("&Window"));
  bar->Append(createHelpMenu(menuKeys), _("&Help"));
  SetMenuBar(bar);
}

void AppFrame::CreateToolbar() {
  if (toolBar)
    return;
  toolBar = wxFrame::CreateToolBar(wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
  const auto addTool = [this](int id, const char* const* picture, const char* help) {
    // Tools show no label; the help text is their short help.
    toolBar->AddTool(id, wxEmptyString, wxBitmap(picture), wxNullBitmap, wxITEM_NORMAL, help,
                     wxEmptyString);
  };
  addTool(wxID_NEW, new_xpm, "New");
  addTool(wxID_OPEN, open_xpm, "Open");
  addTool(wxID_SAVE, save_xpm, "Save");
  toolBar->AddSeparator();
  addTool(wxID_COPY, copy_xpm, "Copy");
  addTool(wxID_CUT, cut_xpm, "Cut");
  addTool(wxID_PASTE, paste_xpm, "Paste");
  toolBar->AddSeparator();
  addTool(ID_RUN, play3D_xpm, "Run");
  toolBar->AddSeparator();
  addTool(wxID_HELP_CONTENTS, help_xpm, "Help");
  toolBar->AddSeparator();

  // The combo is read-only and COMBO_LENGTH character widths wide: 32 times the frame's character
  // width.
  pageCombo = new wxComboBox(toolBar, ID_PAGE_COMBO, wxEmptyString, wxDefaultPosition,
                             wxSize(COMBO_LENGTH * GetCharWidth(), -1), 0, nullptr, wxCB_READONLY,
                             wxDefaultValidator, "comboBox");
  toolBar->AddControl(pageCombo);
  // A new combo has no selection, so the current page is selected again.
  pageList->UseCbox(pageCombo, COMBO_LENGTH, PARTIAL_FLAGS);
  if (currentPage >= 0)
    pageList->SetSelection(currentPage);
  toolBar->Realize();
}

void AppFrame::DeleteToolbar() {
  if (!toolBar)
    return;
  // The combo is a child of the tool bar, so it is detached from pageList before the bar is
  // destroyed.
  pageList->RemoveCbox(pageCombo);
  // The frame is told to drop the bar before it is destroyed, then the size event lays out the
  // client area again.
  SetToolBar(nullptr);
  toolBar->Destroy();
  toolBar = nullptr;
  pageCombo = nullptr;
  SendSizeEvent();
}

void AppFrame::CreateStatusbar() {
  if (statusBar)
    return;
  const int c = GetCharWidth();
  statusBar = wxFrame::CreateStatusBar(STATUS_FIELDS, wxSTB_DEFAULT_STYLE, ID_VIEW_STATUSBAR,
                                       "status_line");
  // Fields 1 and 2 hold four and twenty characters of text; the borders and
  // text margins on both sides come on top.
  const int sides = 2 * (statusBar->GetBorders().x + FIELD_TEXT_MARGIN);
  const int widths[STATUS_FIELDS] = {-1, 4 * c + sides, 20 * c + sides};
  statusBar->SetStatusWidths(STATUS_FIELDS, widths);
  SendSizeEvent();
}

void AppFrame::DeleteStatusbar() {
  if (!statusBar)
    return;
  SetStatusBar(nullptr);
  statusBar->Destroy();
  statusBar = nullptr;
  SendSizeEvent();
}

void AppFrame::OnToolbars(wxCommandEvent&) {
  // The preference becomes the opposite of the current presence before the toggle, then the common
  // preferences are saved.
  g_CommonPrefs.showToolbar = !toolBar;
  if (toolBar)
    DeleteToolbar();
  else
    CreateToolbar();
  PreferenceStore::SaveValuesPageCommon();
}

void AppFrame::OnToolbarsUI(wxUpdateUIEvent& event) {
  // The item stays enabled; its check mark follows whether the bar exists.
  event.Enable(true);
  event.Check(toolBar != nullptr);
}

void AppFrame::OnStatusbar(wxCommandEvent&) {
  g_CommonPrefs.showStatusbar = !statusBar;
  if (statusBar)
    DeleteStatusbar();
  else
    CreateStatusbar();
  PreferenceStore::SaveValuesPageCommon();
}

void AppFrame::OnStatusbarUI(wxUpdateUIEvent& event) {
  event.Enable(true);
  event.Check(statusBar != nullptr);
}
