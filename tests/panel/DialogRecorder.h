#pragma once

#include <wx/modalhook.h>

#include <string>
#include <vector>

// Answers every modal dialog without showing it and records its title and
// message. Message boxes get the given answer (wxID_OK, wxID_YES, wxID_NO).
class DialogRecorder : public wxModalDialogHook {
public:
  struct Shown {
    std::string title;
    std::string message;
  };

  explicit DialogRecorder(int answer = wxID_OK);
  ~DialogRecorder() override;
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  void setAnswer(int answer) { m_answer = answer; }
  const std::vector<Shown>& shown() const { return m_shown; }

protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

private:
  int m_answer;
  std::vector<Shown> m_shown;
};
