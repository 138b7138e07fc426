#pragma once

#include <string>
#include <sys/resource.h>

// Whole files as bytes, for tests.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// While it lives, writes beyond limit bytes of a file fail with EFBIG, for
// root as well: a full disk in small.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_previous{};
  void (*m_handler)(int);
};
