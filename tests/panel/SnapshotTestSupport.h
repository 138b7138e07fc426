#pragma once

#include "FileChooser.h"
#include "PanelTestSupport.h"

#include <wx/modalhook.h>

#include <deque>
#include <string>
#include <vector>

class BaseDialog;
class KeyboardModel;
class Snapshot;
class wxWindow;

// The snapshot of that name in the panel's bank; throws when there is none.
const Snapshot& snapshotNamed(const BaseDialog& panel, const std::string& name);
// The names of the snapshot's marked status variables, sorted.
std::vector<std::string> markedIn(const Snapshot& snapshot);
// The keys of the editor that are breakpoints, ascending.
std::vector<int> breakpointKeys(const KeyboardModel& model);

// Answers modal dialogs in turn from a script and records each one; once the
// script is used up every dialog gets the fallback answer. A text entry
// answered with wxID_OK takes the scripted text.
class ScriptedDialogs : public wxModalDialogHook {
public:
  struct Shown {
    std::string title;
    std::string message;
  };

  explicit ScriptedDialogs(int fallback = wxID_OK);
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next answer; a text entry keeps its proposal.
  ScriptedDialogs& then(int answer);
  // The next answer and the text it leaves in a text entry.
  ScriptedDialogs& then(int answer, const wxString& text);
  const std::vector<Shown>& shown() const { return m_shown; }
  // "title: message" of every dialog shown, in order.
  std::vector<std::string> lines() const;

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

private:
  struct Answer {
    int id;
    bool typed; // text replaces a text entry's proposal
    wxString text;
  };
  int m_fallback;
  std::deque<Answer> m_script;
  std::vector<Shown> m_shown;
};

// Stands in for the native file and folder dialogs: hands out the given paths in turn
// (empty: cancelled) and records each dialog's message.
class ScriptedFileChooser : public FileChooser {
public:
  ScriptedFileChooser();
  ~ScriptedFileChooser() override;
  ScriptedFileChooser(const ScriptedFileChooser&) = delete;
  ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

  ScriptedFileChooser& then(const std::string& path);
  const std::vector<std::string>& messages() const { return m_messages; }

  wxString chooseOpen(wxWindow* parent, const wxString& message, bool mustExist) override;
  wxString chooseSave(wxWindow* parent, const wxString& message) override;
  wxString chooseDirectory(wxWindow* parent, const wxString& message,
                           const wxString& start) override;

private:
  wxString next(const wxString& message);
  std::deque<std::string> m_paths;
  std::vector<std::string> m_messages;
};

// A connected panel started the way the Run command starts it: the state
// captured as "Default", the signature page filled, the panel shown.
class SnapshotPanel : public ConnectedPanel {
protected:
  void start(long signature = static_cast<long>(SIGNATURE));
  // A click on one of the panel's own buttons.
  void click(int id);
  // Saves the bank through the Save button; returns the dialogs shown.
  std::vector<std::string> save(const std::string& path);
  // The user picks entry index of the snapshot list.
  void choose(int index);
  // The names in the snapshot list, and its selection.
  std::vector<std::string> listed() const;
  int selected() const;
  // The text the closed snapshot list shows.
  std::string shown() const;
  std::vector<std::string> bankNames() const;
  std::string title() const;
};
