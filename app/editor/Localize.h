#pragma once

#include <wx/string.h>

// Canonical name of the system's language ("de" or "de_DE"); empty when the
// toolkit knows nothing about it.
wxString GetSystemLanguageCanonical();

// The path of the copy of file that best fits the language (the system's
// when empty) among the ";"-separated directories, laid out like message
// catalog folders; empty when there is none.
wxString wxLocalize(const wxString& dirs, const wxString& file, const wxString& lang);
