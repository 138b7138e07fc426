#include "PreferenceRecords.h"

const CommonPrefs g_CommonTable = {true, true, true, true, true, false, true, wxString()};
CommonPrefs g_CommonPrefs = g_CommonTable;

const EditorPrefs g_EditorTable = {false, false, 12, 40};
EditorPrefs g_EditorPrefs = g_EditorTable;

const CommunicationPrefs g_CommunicationTable = {wxString("localhost"), 3000, 1, true};
CommunicationPrefs g_CommunicationPrefs = g_CommunicationTable;

wxString g_appDirectory;

unsigned long usableDelay(const CommunicationPrefs& prefs) {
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
  return prefs.sliderTextSize >= 1 ? prefs.sliderTextSize : g_EditorTable.sliderTextSize;
}
