#pragma once

#include <wx/string.h>

#include <cstddef>
#include <limits>
#include <string>

// The whole file's bytes; false when it is no file, cannot be read
// completely or holds more than most bytes. Logs nothing: the caller says
// what failed.
bool ReadWholeFile(const wxString& path, std::string& contents,
                   size_t most = std::numeric_limits<size_t>::max());
