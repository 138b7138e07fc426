#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

// What the toolkit logs while the recorder lives, up to a level: with
// wxLOG_Debug the toolkit's debug messages too, which it then lets through.
class LogRecorder : public wxLog {
public:
  explicit LogRecorder(wxLogLevel upTo = wxLOG_Message)
      : m_upTo(upTo), m_previousLevel(wxLog::GetLogLevel()),
        m_previous(wxLog::SetActiveTarget(this)) {
    if (upTo > m_previousLevel)
      wxLog::SetLogLevel(upTo);
  }
  ~LogRecorder() override {
    wxLog::SetActiveTarget(m_previous);
    wxLog::SetLogLevel(m_previousLevel);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<std::string> messages;

protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    if (level <= m_upTo)
      messages.push_back(text.utf8_string());
  }

private:
  wxLogLevel m_upTo;
  wxLogLevel m_previousLevel;
  wxLog* m_previous;
};
