/*
 * Sends every link the desktop opens to a script that appends it as a line to a record file in the
 * given home. XDG_DATA_HOME points at home's local data folder, which holds a desktop entry for
 * web and mail types that runs the script. XDG_DATA_DIRS points at an empty folder. opened reads
 * the record again on each call, and waitFor pumps events until enough lines are there.
 */
#include "LinkRecorder.h"

#include "EventPump.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

LinkRecorder::LinkRecorder(const std::string& home)
    : m_record(home + "/opened-links.txt"),
      m_scriptDir(fs::temp_directory_path() / ("vorla-link-" + std::to_string(getpid()))) {
  const fs::path data = fs::path(home) / ".local/share";
  const fs::path applications = data / "applications";
  fs::create_directories(applications);
  // The toolkit reads desktop entries in lower case: the script's path must be.
  fs::create_directories(m_scriptDir);
  const fs::path script = m_scriptDir / "record-link.sh";
  // printf '%s\n' "$1" writes the URL verbatim, one per line, and the single quotes keep the
  // record path whole.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_record << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  std::ofstream(applications / "record-link.desktop")
      << "[Desktop Entry]\nType=Application\nName=Link recorder\nExec=" << script.string()
      << " %u\nMimeType=text/html;message/rfc822;\n";
  // Only this entry is seen: no system-wide associations.
  const fs::path none = fs::path(home) / "no-data-dirs";
  fs::create_directories(none);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_DATA_DIRS", none.c_str(), 1);
}

LinkRecorder::~LinkRecorder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing in the destructor; the record
  // file and desktop entry in home stay.
  fs::remove_all(m_scriptDir, ignored);
}

std::vector<std::string> LinkRecorder::opened() const {
  std::vector<std::string> lines;
  std::ifstream in(m_record);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

bool LinkRecorder::waitFor(std::size_t count, int limitMs) const {
  return EventPump::until([&] { return opened().size() >= count; },
                          std::chrono::milliseconds(limitMs));
}
