#pragma once

#include <wx/string.h>

// The report of File > Properties on one page: its file, its line and
// character counts and whether it is saved.
wxString PropertiesText(const wxString& path, long lines, long characters, bool modified);
