/*
 * Reads a file whole into a string, refusing directories, files that cannot be opened and those
 * over the size limit.
 */
#include "WholeFile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

bool ReadWholeFile(const wxString& path, std::string& contents, size_t most) {
  if (path.empty() || wxFileName::DirExists(path))
    return false;
  // wxLogNull silences the toolkit's error logging while the file is opened and read.
  wxLogNull quiet;
  wxFile file;
  if (!file.Open(path, wxFile::read))
    return false;
  const wxFileOffset length = file.Length();
  if (length < 0 || static_cast<unsigned long long>(length) > most)
    return false;
  contents.resize(static_cast<size_t>(length));
  if (length == 0)
    return true;
  return file.Read(&contents[0], contents.size()) == static_cast<ssize_t>(contents.size());
}
