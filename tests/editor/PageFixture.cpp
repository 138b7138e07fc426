/*
 * Builds, for each editor test, a shown top-level frame with an Edit menu bar and one MainFrame
 * page filling it, using default editor preferences and a fresh temporary folder, and tears it
 * down afterwards. Tests drive the page through command and itemState, which send menu and
 * update-UI events straight to the page's handler with the frame as event object. They read the
 * editor back as raw bytes through text. ModalAnswers hooks every modal dialog for as long as it
 * lives.
 */
#include "PageFixture.h"

#include "CommandIds.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "MainFrame.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include <filesystem>

namespace {

// The Edit menu of the main window, whose labels the context menu copies.
wxMenuBar* editMenuBar() {
  // The menu bar takes ownership of this menu, and the frame takes the bar in SetUp, so nothing
  // here is deleted by hand.
  auto* edit = new wxMenu;
  edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
  edit->Append(wxID_REDO, "&Redo\tCtrl+Y");
  edit->AppendSeparator();
  edit->Append(wxID_CUT, "Cu&t\tCtrl+X");
  edit->Append(wxID_COPY, "&Copy\tCtrl+C");
  edit->Append(wxID_PASTE, "&Paste\tCtrl+V");
  edit->Append(wxID_CLEAR, "&Delete\tDel");
  edit->AppendSeparator();
  edit->Append(wxID_SELECTALL, "&Select all\tCtrl+A");
  edit->Append(ID_SELECT_LINE, "&Select line\tCtrl+L");
  edit->AppendSeparator();
  edit->Append(ID_GOTO_LINE, "&Goto ...\tCtrl+G");
  edit->Append(ID_MATCH_BRACE, "&Match brace\tCtrl+F1");
  auto* bar = new wxMenuBar;
  bar->Append(edit, "&Edit");
  return bar;
}

} // namespace

void PageFixture::SetUp() {
  g_appname = APP_NAME;
  PreferenceStore::LoadValuesPageEditor(true);
  PreferenceStore::SetupLanguages();
  // Deletes that file from the home directory before the page is built, so no test starts with
  // what an earlier run left there.
  std::filesystem::remove(std::string(wxGetHomeDir().utf8_str()) + "/.vorlaControl");
  m_folder = makeTempDir("page");
  m_frame = new wxFrame(nullptr, wxID_ANY, "page test", wxPoint(0, 0), wxSize(700, 560));
  m_frame->SetMenuBar(editMenuBar());
  wxTheApp->SetTopWindow(m_frame);
  m_page = new MainFrame(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxNO_BORDER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_page, 1, wxEXPAND);
  m_frame->SetSizer(sizer);
  m_frame->Show();
  m_frame->Layout();
  m_editor = m_page->GetEditor();
  // Lets pending show, size and paint events run so the page is laid out before a test uses it.
  EventPump::pumpFor(std::chrono::milliseconds(50));
}

void PageFixture::TearDown() {
  // Destroy only schedules deletion, so the flush makes it happen before the next test builds its
  // frame; the top window is cleared first.
  wxTheApp->SetTopWindow(nullptr);
  m_frame->Destroy();
  EventPump::flush();
  PreferenceStore::LoadValuesPageEditor(true);
}

std::string PageFixture::fileWith(const std::string& name, const std::string& bytes) const {
  const std::string path = m_folder + "/" + name;
  writeFile(path, bytes);
  return path;
}

void PageFixture::load(const std::string& bytes) {
  ASSERT_TRUE(m_page->FileLoad(wxString::FromUTF8(fileWith("doc.tmc", bytes))));
}

std::string PageFixture::text() const {
  const wxCharBuffer raw = m_editor->GetTextRaw();
  // The length comes from the editor, not from a terminator, so the result holds exactly the
  // document's bytes.
  return std::string(raw.data(), static_cast<size_t>(m_editor->GetLength()));
}

void PageFixture::command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(m_frame);
  m_page->GetEventHandler()->ProcessEvent(event);
}

PageFixture::ItemState PageFixture::itemState(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(m_frame);
  m_page->GetEventHandler()->ProcessEvent(event);
  // An item reads as enabled or checked only if the handler both set that state and set it true;
  // an item the page ignores reads false.
  return {event.GetSetEnabled() && event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
}

ModalAnswers::ModalAnswers(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) {
  Register();
}

ModalAnswers::~ModalAnswers() { Unregister(); }

int ModalAnswers::Enter(wxDialog* dialog) {
  ++m_shown;
  // wxModalDialogHook shows the dialog only when this returns wxID_NONE; any other value becomes
  // its result unshown. Every call is counted.
  return m_answer(dialog);
}
