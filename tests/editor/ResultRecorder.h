#pragma once

#include <wx/frame.h>

#include <string>
#include <vector>

// A frame made the application's top window that records every
// myEVT_RESULT_SELECTED event it receives.
class ResultRecorder : public wxFrame {
public:
  struct Result {
    int id;
    std::string text;
  };

  ResultRecorder();
  ~ResultRecorder() override;

  const std::vector<Result>& results() const { return m_results; }
  void clear() { m_results.clear(); }

private:
  void OnResult(wxCommandEvent& event);

  wxWindow* m_previousTop;
  std::vector<Result> m_results;
};
