/*
 * Formats the properties report; a modified buffer is reported as not saved.
 */
#include "PropertiesText.h"

wxString PropertiesText(const wxString& path, long lines, long characters, bool modified) {
  return wxString::Format("File: %s \n\nTotal lines: %ld \nTotal characters: %ld\nBuffer saved: %s",
                          path, lines, characters, modified ? "no" : "yes");
}
