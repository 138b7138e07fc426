#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A desktop entry in $HOME that maps text/html and message/rfc822 to a
// script recording every address it is started with.
class LinkRecorder {
public:
  explicit LinkRecorder(const std::string& home);
  ~LinkRecorder();
  LinkRecorder(const LinkRecorder&) = delete;
  LinkRecorder& operator=(const LinkRecorder&) = delete;

  // The addresses recorded so far, one per start.
  std::vector<std::string> opened() const;
  // Waits up to limitMs for count addresses.
  bool waitFor(std::size_t count, int limitMs) const;

private:
  std::string m_record;
  std::filesystem::path m_scriptDir;
};
