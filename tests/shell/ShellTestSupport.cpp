/*
 * Supports the shell tests with a modal-dialog hook that records each dialog and answers it from a
 * queue, and a document chooser that returns queued file names. A fixture gives each test default
 * preferences, a temporary folder and a recent-file list. ShellTest::SetUp deletes the local
 * preference file and reloads defaults before any frame exists, then installs the chooser and the
 * hook. TearDown deletes every frame while the hook still answers. It then removes the hook,
 * chooser and recent list in reverse order. Free helpers read a frame's page text, tab texts and
 * menu labels.
 */
#include "ShellTestSupport.h"

#include "AppBook.h"
#include "AppFrame.h"
#include "EventPump.h"
#include "FileTestHelpers.h"
#include "FrameList.h"
#include "MainFrame.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "TestEnvironment.h"
#include "wxFileList.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <filesystem>

// The hook is registered for the object's whole life and unregistered by the destructor.
ScriptedDialogs::ScriptedDialogs() { Register(); }

ScriptedDialogs::~ScriptedDialogs() { Unregister(); }

void ScriptedDialogs::answer(std::initializer_list<int> ids) {
  // Each id is captured by value, so the queued answer stays valid after the initializer list is
  // gone.
  for (const int id : ids)
    m_answers.push_back([id](wxDialog*) { return id; });
}

void ScriptedDialogs::answerWith(Answer answer) { m_answers.push_back(std::move(answer)); }

std::vector<std::string> ScriptedDialogs::messages() const {
  std::vector<std::string> texts;
  for (const Shown& shown : m_shown)
    texts.push_back(shown.message);
  return texts;
}

int ScriptedDialogs::Enter(wxDialog* dialog) {
  // The title is kept for every dialog; the message only for message boxes, and it stays empty
  // otherwise.
  Shown shown{dialog->GetTitle().utf8_string(), ""};
  if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    shown.message = box->GetMessage().utf8_string();
  m_shown.push_back(shown);
  // The dialog is recorded before the queue is checked, so an unanswered one still appears in
  // shown() and gets wxID_CANCEL.
  if (m_answers.empty())
    return wxID_CANCEL;
  // The answer is moved out and popped before it is called, so a dialog it opens takes the next
  // queued answer, not this one.
  const Answer next = std::move(m_answers.front());
  m_answers.pop_front();
  return next(dialog);
}

void ScriptedDialogs::Exit(wxDialog*) {}

wxArrayString ScriptedChooser::chooseOpen(wxWindow*) {
  if (opens.empty())
    return {};
  wxArrayString next = opens.front();
  opens.pop_front();
  return next;
}

wxString ScriptedChooser::chooseSave(wxWindow*) {
  // Counted even when nothing is queued and an empty name is returned.
  ++saveRequests;
  if (saves.empty())
    return {};
  wxString next = saves.front();
  saves.pop_front();
  return next;
}

void ShellTest::SetUp() {
  if (g_appname.empty())
    g_appname = APP_NAME;
  // Removing the local store before loading defaults keeps one test's saved preferences from
  // reaching the next.
  const wxString store = wxFileConfig::GetLocalFileName(g_appname);
  if (wxFileExists(store))
    wxRemoveFile(store);
  PreferenceStore::LoadValuesPageCommon(true);
  PreferenceStore::LoadValuesPageEditor(true);
  PreferenceStore::LoadValuesPageCommunication(true);
  PreferenceStore::SetupLanguages();
  g_running = false;
  folder = makeTempDir("shell");
  recent = std::make_unique<wxFileList>(-1, FL_SEPARATOR_BEFORE | FL_MOST_RECENT_FIRST |
                                                FL_CTRL_SHIFT_ACCELERATORS);
  FrameList::Get().SetRecentFiles(recent.get());
  DocumentChooser::install(&chooser);
  dialogs = std::make_unique<ScriptedDialogs>();
}

void ShellTest::TearDown() {
  FrameList& frames = FrameList::Get();
  // Frames are taken from the back and removed from the list before delete, so Count falls on
  // every pass; settle then runs the deletions they queued.
  while (frames.Count() > 0) {
    AppFrame* frame = frames.Frames().back();
    frames.RemoveFrame(frame);
    delete frame;
  }
  settle();
  dialogs.reset();
  DocumentChooser::install(nullptr);
  FrameList::Get().SetRecentFiles(nullptr);
  recent.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

AppFrame* ShellTest::newFrame(const std::vector<std::string>& files) {
  AppFrame* frame = FrameList::Get().CreateFrame(paths(files));
  EventPump::flush();
  return frame;
}

void ShellTest::command(AppFrame* frame, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
}

bool ShellTest::enabled(AppFrame* frame, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  // If no handler called Enable, GetSetEnabled is false, and the command counts as enabled.
  return !event.GetSetEnabled() || event.GetEnabled();
}

bool ShellTest::isOpen(AppFrame* frame) {
  const auto& open = FrameList::Get().Frames();
  // A frame still listed but already queued for destruction counts as closed.
  return std::find(open.begin(), open.end(), frame) != open.end() &&
         !wxTheApp->IsScheduledForDestruction(frame);
}

void ShellTest::settle() {
  // Repeated flushes let deletions queued during one flush run in a later one.
  for (int i = 0; i < 5; ++i)
    EventPump::flush();
}

std::string ShellTest::makeFile(const std::string& relative, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(folder) / relative;
  std::filesystem::create_directories(path.parent_path());
  writeFile(path.string(), text);
  return path.string();
}

wxArrayString ShellTest::paths(const std::vector<std::string>& files) {
  wxArrayString list;
  for (const std::string& file : files)
    list.Add(wxString::FromUTF8(file));
  return list;
}

std::string pageText(const AppFrame* frame) {
  const wxCharBuffer raw = frame->GetCurrentEditor()->GetEditor()->GetTextRaw();
  // A null buffer gives an empty string; the explicit length keeps any embedded zero bytes.
  return raw.data() ? std::string(raw.data(), raw.length()) : std::string();
}

std::vector<std::string> tabTexts(const AppFrame* frame) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < frame->GetBook()->GetPageCount(); ++i)
    texts.push_back(frame->GetBook()->GetPageText(i).utf8_string());
  return texts;
}

std::vector<std::string> menuLabels(const wxMenu* menu) {
  std::vector<std::string> items;
  for (const wxMenuItem* item : menu->GetMenuItems())
    items.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
  return items;
}
