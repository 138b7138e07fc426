/*
 * Reads and writes whole files in binary mode, and implements FileSizeLimit by lowering the soft
 * RLIMIT_FSIZE while SIGXFSZ is ignored, restoring both in reverse order on destruction.
 */
#include "FileTestHelpers.h"

#include <csignal>
#include <fstream>
#include <sstream>

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened yields no characters, so the result is empty.
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of the statement.
  std::ofstream(path, std::ios::binary) << text;
}

FileSizeLimit::FileSizeLimit(rlim_t limit) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  m_handler = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &m_previous);
  rlimit smaller = m_previous;
  // Only the soft limit changes; the hard limit is kept, so the old soft value can be set back.
  smaller.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &smaller);
}

FileSizeLimit::~FileSizeLimit() {
  // Restores the limit before the signal handler, the reverse of construction.
  setrlimit(RLIMIT_FSIZE, &m_previous);
  std::signal(SIGXFSZ, m_handler);
}
