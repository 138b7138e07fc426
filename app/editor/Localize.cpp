/*
 * Finds a localised copy of a file. For each ";"-separated directory in turn, it tries the full
 * language name and then its part before "_", first under LC_MESSAGES and then directly; after
 * those it tries the bare file name in the directory itself. The first path that exists wins, and
 * an empty result means none of them exists.
 */
#include "Localize.h"

#include <wx/filename.h>
#include <wx/intl.h>

wxString GetSystemLanguageCanonical() {
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
  return info ? info->CanonicalName : wxString();
}

wxString wxLocalize(const wxString& dirs, const wxString& file, const wxString& lang) {
  // Only the file's name is used; any directory part of file is ignored.
  const wxString name = wxFileName(file).GetFullName();
  const wxString language = lang.empty() ? GetSystemLanguageCanonical() : lang;
  // BeforeFirst returns the whole string when there is no "_", so "de" gives shortForm "de", and
  // tryShort stays false to avoid testing the same paths twice.
  const wxString shortForm = language.BeforeFirst('_');
  const bool tryShort = shortForm != language;
  const wxString sep = wxFileName::GetPathSeparator();
  const wxString messages = sep + "LC_MESSAGES" + sep + name;

  wxString rest = dirs;
  while (!rest.empty()) {
    const wxString dir = rest.BeforeFirst(';') + sep;
    // A trailing ";" empties rest here and ends the loop without an extra pass.
    rest = rest.AfterFirst(';');
    wxArrayString candidates;
    // With dirs "a", language "de_DE" and file "help.zip" on a "/" system, the order is
    // a/de_DE/LC_MESSAGES/help.zip, a/de/LC_MESSAGES/help.zip, a/de_DE/help.zip, a/de/help.zip,
    // then a/help.zip.
    candidates.Add(dir + language + messages);
    if (tryShort)
      candidates.Add(dir + shortForm + messages);
    candidates.Add(dir + language + sep + name);
    if (tryShort)
      candidates.Add(dir + shortForm + sep + name);
    candidates.Add(dir + name);
    for (const wxString& candidate : candidates)
      if (wxFileName::FileExists(candidate))
        return candidate;
  }
  return wxString();
}
