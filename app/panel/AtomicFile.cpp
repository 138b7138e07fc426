#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/uio.h>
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

// Writes the pieces in order, as many at once as the system takes.
bool writeAll(int fd, std::vector<iovec> pieces) {
  size_t next = 0;
  while (next < pieces.size()) {
    const int count = static_cast<int>(std::min<size_t>(pieces.size() - next, IOV_MAX));
    const ssize_t written = ::writev(fd, &pieces[next], count);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0 || (written == 0 && pieces[next].iov_len > 0))
      return false;
    // Past the pieces written whole, into the one written in part.
    for (auto left = static_cast<size_t>(written); next < pieces.size(); ++next) {
      iovec& piece = pieces[next];
      if (left < piece.iov_len) {
        piece.iov_base = static_cast<char*>(piece.iov_base) + left;
        piece.iov_len -= left;
        break;
      }
      left -= piece.iov_len;
    }
  }
  return true;
}

// The new file gets a short name of its own in the target's folder, so that
// any name the folder takes can be written and the rename stays atomic.
bool writeAtomically(const std::string& linkOrPath, std::vector<iovec> pieces) {
  const std::string path = linkTarget(linkOrPath);
  std::string name = std::filesystem::path(path).replace_filename(".vorla-XXXXXX").string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0)
    return false;
  name.assign(buffer.data());
  bool ok =
      ::fchmod(fd, targetMode(path)) == 0 && writeAll(fd, std::move(pieces)) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(name.c_str(), path.c_str()) == 0;
  if (!ok)
    std::remove(name.c_str());
  return ok;
}

iovec pieceOf(const std::string& text) {
  return iovec{const_cast<char*>(text.data()), text.size()};
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents) {
  return writeAtomically(path, {pieceOf(contents)});
}

bool writeFileAtomically(const std::string& path, const std::vector<std::string>& pieces) {
  std::vector<iovec> written;
  written.reserve(pieces.size());
  for (const auto& piece : pieces)
    written.push_back(pieceOf(piece));
  return writeAtomically(path, std::move(written));
}
