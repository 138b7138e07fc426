/*
 * Defines the live preference records, each starting as a copy of its const default record,
 * together with the folder list g_appDirectory. The usable* helpers read a record and fall back to
 * the default value when a field lies outside its usable range. leadingInt parses a leading number
 * the way atoi does but stops at the int bounds. storedNumber builds on it to accept only text
 * that is a whole number with blanks around it.
 */
#include "PreferenceRecords.h"

#include <algorithm>
#include <climits>
#include <string>

// In CommonPrefs field order: noSplash, showToolbar, showStatusbar, usePages and quitConfirm on,
// quitLastClosed off, autoSave on, no saved layout.
const CommonPrefs g_CommonTable = {true, true, true, true, true, false, true, wxString()};
CommonPrefs g_CommonPrefs = g_CommonTable;

const EditorPrefs g_EditorTable = {false, false, 12, 40};
EditorPrefs g_EditorPrefs = g_EditorTable;

const CommunicationPrefs g_CommunicationTable = {wxString("localhost"), 3000, 1, true};
CommunicationPrefs g_CommunicationPrefs = g_CommunicationTable;

wxString g_appDirectory;

unsigned long usableDelay(const CommunicationPrefs& prefs) {
  // A delay of -5 or 20000 gives the default 1; 0 and 10000 themselves are kept.
  const int delay =
      prefs.delay >= 0 && prefs.delay <= MAX_DELAY ? prefs.delay : g_CommunicationTable.delay;
  return static_cast<unsigned long>(delay);
}

unsigned short usableService(const CommunicationPrefs& prefs) {
  const int service =
      prefs.service >= 1 && prefs.service <= 65535 ? prefs.service : g_CommunicationTable.service;
  return static_cast<unsigned short>(service);
}

int usableFontSize(const EditorPrefs& prefs) { return usableFontSize(prefs.fontSize); }

int usableFontSize(int size) {
  return size >= 1 && size <= MAX_FONT_SIZE ? size : g_EditorTable.fontSize;
}

int usableSliderTextSize(const EditorPrefs& prefs) {
  // Only a lower bound applies: 0 or a negative size gives the default 40.
  return prefs.sliderTextSize >= 1 ? prefs.sliderTextSize : g_EditorTable.sliderTextSize;
}

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

LeadingInt leadingInt(std::string_view text) {
  LeadingInt read;
  size_t i = 0;
  while (i < text.size() && isSpace(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  // The magnitude bound is 2147483648 for a negative number, so INT_MIN itself can be reached.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping after every digit keeps value at or below 2^31, so value * 10 + 9 always fits a
    // long long.
    value = std::min(limit, value * 10 + (text[i] - '0'));
    read.digits = true;
  }
  // "-99999999999" clamps to 2147483648 and becomes INT_MIN; "+" alone gives 0 with no digits.
  read.value = static_cast<int>(negative ? -value : value);
  // Without digits the length is 0, even when blanks or a sign were skipped: "  -" reads as length
  // 0.
  read.length = read.digits ? i : 0;
  return read;
}

std::optional<int> storedNumber(const wxString& text) {
  const std::string s = text.utf8_string();
  const LeadingInt read = leadingInt(s);
  if (!read.digits)
    return std::nullopt;
  // Blanks after the number are allowed and anything else rejects it: "42 " gives 42, while "42x",
  // "" and "-" give nothing.
  for (size_t i = read.length; i < s.size(); ++i)
    if (!isSpace(s[i]))
      return std::nullopt;
  return read.value;
}
