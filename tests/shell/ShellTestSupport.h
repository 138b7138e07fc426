#pragma once

#include "DocumentChooser.h"
#include "wxFileList.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppFrame;
class wxMenu;

// Answers the modal dialogs of the shell in order and records them. Each
// answer is a function of the dialog: it returns the dialog's result, or
// wxID_NONE to let the dialog run (it then drives it itself). Without a
// queued answer a dialog is answered wxID_CANCEL.
class ScriptedDialogs : public wxModalDialogHook {
public:
  struct Shown {
    std::string title;
    std::string message;
  };
  using Answer = std::function<int(wxDialog*)>;

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Queues plain answers: wxID_YES, wxID_NO, wxID_CANCEL, wxID_OK.
  void answer(std::initializer_list<int> ids);
  void answerWith(Answer answer);
  const std::vector<Shown>& shown() const { return m_shown; }
  std::vector<std::string> messages() const;
  void clear() { m_shown.clear(); }

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

private:
  std::deque<Answer> m_answers;
  std::vector<Shown> m_shown;
};

// File dialogs of the documents: queued results, empty when none is queued.
class ScriptedChooser : public DocumentChooser {
public:
  wxArrayString chooseOpen(wxWindow* parent) override;
  wxString chooseSave(wxWindow* parent) override;

  std::deque<wxArrayString> opens;
  std::deque<wxString> saves;
  int saveRequests = 0;
};

// Main windows on the test display with a private store, default
// preferences, a recent-file list and scripted dialogs.
class ShellTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A further main window through the frame list.
  AppFrame* newFrame(const std::vector<std::string>& files = {});
  // Sends a menu command to frame as its menu bar would.
  static void command(AppFrame* frame, int id);
  // The enabled state that the frame's update rules give id.
  static bool enabled(AppFrame* frame, int id);
  // True while frame is open and not about to be destroyed.
  static bool isOpen(AppFrame* frame);
  // Runs the event loop until pending destructions are done.
  static void settle();

  // Writes text to a new file below the test folder; returns its full path.
  std::string makeFile(const std::string& relative, const std::string& text);
  static wxArrayString paths(const std::vector<std::string>& files);

  std::string folder;
  std::unique_ptr<wxFileList> recent;
  ScriptedChooser chooser;
  std::unique_ptr<ScriptedDialogs> dialogs;
};

// Text of the current page of frame.
std::string pageText(const AppFrame* frame);
// Labels of menu's items as the menu holds them; "-" for a separator.
std::vector<std::string> menuLabels(const wxMenu* menu);
// Tab texts of frame's notebook, in order.
std::vector<std::string> tabTexts(const AppFrame* frame);
