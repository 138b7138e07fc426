#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// The file at the end of a chain of symbolic links, so that writing replaces
// that file and keeps the links; path itself when it is no link.
std::string linkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path current(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error)))
      break;
    const fs::path target = fs::read_symlink(current, error);
    if (error)
      break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current.string();
}

// Mode of the file being replaced, else that of a new file.
mode_t targetMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0)
    return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

} // namespace

bool writeFileAtomically(const std::string& linkOrPath, const std::string& contents) {
  const std::string path = linkTarget(linkOrPath);
  std::string name = path + ".XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0)
    return false;
  name.assign(buffer.data());
  bool ok = ::fchmod(fd, targetMode(path)) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(name.c_str(), path.c_str()) == 0;
  if (!ok)
    std::remove(name.c_str());
  return ok;
}
