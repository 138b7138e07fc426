// Preferences, help and properties commands of the main window.
#include "AppFrame.h"

#include "AppBook.h"
#include "MainFrame.h"
#include "PreferenceDlg.h"
#include "PreferenceRecords.h"
#include "PropertiesText.h"
#include "ShellGlobals.h"
#include "wxFileList.h"

#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>

void AppFrame::OnPreferences(wxCommandEvent&) {
  {
    // The braces end the dialog's lifetime before the code below reads g_CommonPrefs and
    // g_EditorPrefs.
    const PreferenceDlg dialog(this, 0); // runs while it is built
  }
  // A bar is created or deleted only when its presence differs from the preference; a bar already
  // in the wanted state is left alone.
  if (toolBar && !g_CommonPrefs.showToolbar)
    DeleteToolbar();
  else if (!toolBar && g_CommonPrefs.showToolbar)
    CreateToolbar();
  if (statusBar && !g_CommonPrefs.showStatusbar)
    DeleteStatusbar();
  else if (!statusBar && g_CommonPrefs.showStatusbar)
    CreateStatusbar();
  // Editor settings go to every page, not only the current one; the cast relies on every book page
  // being a MainFrame.
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    auto* page = static_cast<MainFrame*>(book->GetPage(i));
    page->ViewWS(g_EditorPrefs.whiteSpace);
    page->DisplayEOL(g_EditorPrefs.displayEOL);
    page->StyleSetSize(g_EditorPrefs.fontSize);
  }
}

void AppFrame::OnHelp(wxCommandEvent&) {
  if (g_help)
    g_help->DisplayContents();
}

void AppFrame::OnProperties(wxCommandEvent&) {
  if (!currentEditor)
    return;
  // The path comes from pageList at currentPage and is empty when that index is out of range.
  const wxString text = PropertiesText(PagePath(), currentEditor->TotalLines(),
                                       currentEditor->TotalChars(), currentEditor->IsDirty());
  wxMessageDialog dialog(this, text, _("Properties"), wxOK | wxICON_INFORMATION);
  dialog.ShowModal();
}
