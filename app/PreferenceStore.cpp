/*
 * Loads and saves three groups of preferences (common, editor and communication) through a
 * wxFileConfig. Each Load function first copies its group's table of defaults into the global
 * record and then overlays whatever entries the store holds, so an entry missing from the store
 * keeps its default. With defaultsOnly set, the Load function stops after that reset and never
 * opens the store. Each Save function writes the global record back. Every call opens its own
 * store object, and nothing is shared between calls.
 */
#include "PreferenceStore.h"

#include "PreferenceRecords.h"
#include "ShellGlobals.h"

#include <wx/fileconf.h>

#include <memory>

namespace {

// The per-user store, falling back to the machine-wide one for reads.
// Stored paths and layouts are read as written, without expanding "$VAR".
std::unique_ptr<wxConfigBase> openStore() {
  // Reads look in the per-user file first and then in the machine-wide file; writes go to the
  // per-user file.
  auto store =
      std::make_unique<wxFileConfig>(g_appname, wxEmptyString, wxEmptyString, wxEmptyString,
                                     wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  store->SetExpandEnvVars(false);
  return store;
}

// Joins group and entry with "/" so that each entry lands in its group's section of the file;
// group "G" and entry "E" give "G/E".
wxString key(const char* group, const char* entry) { return wxString(group) + "/" + entry; }

} // namespace

void PreferenceStore::LoadValuesPageCommon(bool defaultsOnly) {
  // The defaults are copied before any read because Read leaves its target unchanged when the key
  // is absent, so that field keeps the table's value.
  g_CommonPrefs = g_CommonTable;
  if (defaultsOnly)
    return;
  const auto store = openStore();
  CommonPrefs& p = g_CommonPrefs;
  store->Read(key(PAGE_COMMON, NOSPLASH), &p.noSplash);
  store->Read(key(PAGE_COMMON, SHOWTOOLBAR), &p.showToolbar);
  store->Read(key(PAGE_COMMON, SHOWSTATUSBAR), &p.showStatusbar);
  store->Read(key(PAGE_COMMON, USEPAGES), &p.usePages);
  store->Read(key(PAGE_COMMON, QUITCONFIRM), &p.quitConfirm);
  store->Read(key(PAGE_COMMON, QUITLASTCLOSED), &p.quitLastClosed);
  store->Read(key(PAGE_COMMON, AUTOSAVE), &p.autoSave);
  // The directory goes into its own global rather than the record, so the defaults copy above does
  // not reset it, and an absent entry leaves it as it stood.
  store->Read(key(PAGE_COMMON, APPDIRECTORY), &g_appDirectory);
  store->Read(key(PAGE_COMMON, CURRENTLAYOUT), &p.currentLayout);
}

void PreferenceStore::LoadValuesPageEditor(bool defaultsOnly) {
  g_EditorPrefs = g_EditorTable;
  if (defaultsOnly)
    return;
  const auto store = openStore();
  EditorPrefs& p = g_EditorPrefs;
  store->Read(key(PAGE_EDITOR, DISPLAYEOL), &p.displayEOL);
  store->Read(key(PAGE_EDITOR, WHITESPACE), &p.whiteSpace);
  store->Read(key(PAGE_EDITOR, FONTSIZE), &p.fontSize);
  store->Read(key(PAGE_EDITOR, SLIDERTEXTSIZE), &p.sliderTextSize);
}

void PreferenceStore::LoadValuesPageCommunication(bool defaultsOnly) {
  g_CommunicationPrefs = g_CommunicationTable;
  if (defaultsOnly)
    return;
  const auto store = openStore();
  CommunicationPrefs& p = g_CommunicationPrefs;
  store->Read(key(PAGE_COMMUNICATION, HOSTNAME), &p.host);
  store->Read(key(PAGE_COMMUNICATION, SERVICE), &p.service);
  store->Read(key(PAGE_COMMUNICATION, DELAY), &p.delay);
  store->Read(key(PAGE_COMMUNICATION, BLOCKSEND), &p.blockSend);
}

void PreferenceStore::SaveValuesPageCommon() {
  const auto store = openStore();
  const CommonPrefs& p = g_CommonPrefs;
  store->Write(key(PAGE_COMMON, NOSPLASH), p.noSplash);
  store->Write(key(PAGE_COMMON, SHOWTOOLBAR), p.showToolbar);
  store->Write(key(PAGE_COMMON, SHOWSTATUSBAR), p.showStatusbar);
  store->Write(key(PAGE_COMMON, USEPAGES), p.usePages);
  store->Write(key(PAGE_COMMON, QUITCONFIRM), p.quitConfirm);
  store->Write(key(PAGE_COMMON, QUITLASTCLOSED), p.quitLastClosed);
  store->Write(key(PAGE_COMMON, AUTOSAVE), p.autoSave);
  // An empty directory removes the entry instead of storing an empty string; the true argument
  // also drops the group if this leaves it empty.
  if (g_appDirectory.empty())
    store->DeleteEntry(key(PAGE_COMMON, APPDIRECTORY), true);
  else
    store->Write(key(PAGE_COMMON, APPDIRECTORY), g_appDirectory);
  store->Write(key(PAGE_COMMON, CURRENTLAYOUT), p.currentLayout);
}

void PreferenceStore::SaveValuesPageEditor() {
  const auto store = openStore();
  const EditorPrefs& p = g_EditorPrefs;
  store->Write(key(PAGE_EDITOR, DISPLAYEOL), p.displayEOL);
  store->Write(key(PAGE_EDITOR, WHITESPACE), p.whiteSpace);
  store->Write(key(PAGE_EDITOR, FONTSIZE), p.fontSize);
  store->Write(key(PAGE_EDITOR, SLIDERTEXTSIZE), p.sliderTextSize);
}

void PreferenceStore::SaveValuesPageCommunication() {
  const auto store = openStore();
  const CommunicationPrefs& p = g_CommunicationPrefs;
  store->Write(key(PAGE_COMMUNICATION, HOSTNAME), p.host);
  store->Write(key(PAGE_COMMUNICATION, SERVICE), p.service);
  store->Write(key(PAGE_COMMUNICATION, DELAY), p.delay);
  store->Write(key(PAGE_COMMUNICATION, BLOCKSEND), p.blockSend);
}
