#pragma once

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include <functional>
#include <string>

class MainFrame;
class wxFrame;
class wxStyledTextCtrl;

// A shown top-level frame with the edit menu of the main window and one editor
// page filling it; a fresh temporary folder and default preferences per test.
class PageFixture : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes bytes to a file in the test folder and returns its path.
  std::string fileWith(const std::string& name, const std::string& bytes) const;
  // Writes bytes to a file and loads it into the page.
  void load(const std::string& bytes);
  // The editor's text as bytes.
  std::string text() const;
  void command(int id);
  // Enabled and checked state that the page gives a menu item.
  struct ItemState {
    bool enabled;
    bool checked;
  };
  ItemState itemState(int id);

  std::string m_folder;
  wxFrame* m_frame = nullptr;
  MainFrame* m_page = nullptr;
  wxStyledTextCtrl* m_editor = nullptr;
};

// Answers the modal dialogs: the function gets each dialog before it shows and
// returns its result, or wxID_NONE to let it run.
class ModalAnswers : public wxModalDialogHook {
public:
  explicit ModalAnswers(std::function<int(wxDialog*)> answer);
  ~ModalAnswers() override;
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  int shown() const { return m_shown; }

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

private:
  std::function<int(wxDialog*)> m_answer;
  int m_shown = 0;
};

// The first window of a type below parent, depth first.
template <typename Window> Window* findChild(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* found = dynamic_cast<Window*>(child))
      return found;
    if (auto* below = findChild<Window>(child))
      return below;
  }
  return nullptr;
}
