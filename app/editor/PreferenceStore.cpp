/*
 * Opens the user's configuration store and loads and saves the three preference groups through it.
 * When the store file cannot be read or written as it stands, the store is opened on a readable
 * temporary copy, and closing it writes changes back with the damaged lines restored. A StoreLog
 * is active while each store object is opened and closed, and it catches what the toolkit logs.
 * Only the run's first non-empty batch of messages is kept, and it is held until
 * ShowStoreMessages. Each group's entry-to-field list drives both load and save.
 */
#include "PreferenceStore.h"

#include "PreferenceRecords.h"
#include "ShellGlobals.h"
#include "StoreFile.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// One logged call as DoLogRecord received it, with the path already swapped, kept so it can be
// replayed later through wxLog::OnLog.
struct StoreRecord {
  wxLogLevel level;
  wxString text;
  wxLogRecordInfo info;
};

// The store's messages of this run.
struct StoreMessages {
  bool found = false;   // the first ones have been taken; later ones are dropped
  bool showing = false; // messages found pass on at once
  std::vector<StoreRecord> held;
} storeMessages;

// OnLog sends each record to whatever log target is active at the moment of the call.
void passOn(const std::vector<StoreRecord>& records) {
  for (const StoreRecord& record : records)
    wxLog::OnLog(record.level, record.text, record.info);
}

// Takes what the toolkit logs during its lifetime, for the store's messages.
class StoreLog : public wxLog {
public:
  // Installs itself as the active target and keeps the previous one. Instances must be destroyed
  // in reverse order of creation for the targets to restore correctly, which scoped locals give.
  StoreLog() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~StoreLog() override {
    // The previous target must be restored before passOn: otherwise OnLog would route the records
    // back into this object, and they would be lost with it.
    wxLog::SetActiveTarget(m_previous);
    // An open or close that logged nothing leaves found unset, so a later batch can still become
    // the run's messages.
    if (m_records.empty() || storeMessages.found)
      return;
    storeMessages.found = true;
    if (storeMessages.showing)
      passOn(m_records);
    else
      storeMessages.held = std::move(m_records);
  }
  // The object's own address is registered as the active target, so a copy would restore the
  // previous target a second time.
  StoreLog(const StoreLog&) = delete;
  StoreLog& operator=(const StoreLog&) = delete;

  // Messages naming the file at path name the file shown instead.
  void ShowPathAs(const wxString& path, const wxString& shown) { m_paths = {path, shown}; }

protected:
  // When a path pair is set, every occurrence of the copy's path in the text becomes the store
  // file's path, so messages name the user's file rather than the temporary one.
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override {
    wxString shownText = text;
    if (!m_paths.first.empty())
      shownText.Replace(m_paths.first, m_paths.second);
    m_records.push_back({level, shownText, info});
  }

private:
  wxLog* m_previous;
  std::pair<wxString, wxString> m_paths;
  std::vector<StoreRecord> m_records;
};

// The same style is used to compute the local file name and to build both kinds of store, so the
// computed path is the file that wxFileConfig itself would open.
constexpr long storeStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE;

// The store read from a readable copy of a damaged store file; its changes
// reach the file with the damaged lines kept.
class DamagedStore : public wxFileConfig {
public:
  // The base is constructed before m_copy, so copy.Path() still reads the parameter, which has not
  // yet been moved from. The copy's messages go to the StoreLog active in OpenConfigStore.
  explicit DamagedStore(ReadableStoreCopy copy)
      : wxFileConfig(g_appname, wxEmptyString, copy.Path(), wxEmptyString, storeStyle),
        m_copy(std::move(copy)) {
    m_copy.LogMessages();
  }
  ~DamagedStore() override {
    // Flush must come first: WriteBack reads the copy from disk and compares it with the text as
    // first written, so unflushed changes would be missed.
    Flush();
    m_copy.WriteBack();
  }
  DamagedStore(const DamagedStore&) = delete;
  DamagedStore& operator=(const DamagedStore&) = delete;

private:
  ReadableStoreCopy m_copy;
};

} // namespace

// The log is declared before the delete, so it outlives the store's destructor and captures its
// flush and write-back messages.
void CloseConfigStore::operator()(wxConfigBase* store) const {
  const StoreLog log;
  delete store;
}

ConfigStore OpenConfigStore() {
  // This log lives across the whole open, so messages from building either store are captured and
  // then handed over when the function returns.
  StoreLog log;
  const wxString path = wxFileConfig::GetLocalFileName(g_appname, storeStyle);
  std::optional<ReadableStoreCopy> copy = ReadableStoreCopy::Of(path);
  ConfigStore store;
  // A copy exists only when the file needs one. Otherwise the toolkit opens its default local
  // file, which is the same path computed above.
  if (copy) {
    // Set before the store is built, so the copy's own messages and the reader's messages name the
    // user's file.
    log.ShowPathAs(copy->Path(), path);
    store.reset(new DamagedStore(std::move(*copy)));
  } else {
    store.reset(
        new wxFileConfig(g_appname, wxEmptyString, wxEmptyString, wxEmptyString, storeStyle));
  }
  // Reads return text as stored; readEntry expands "$VAR" itself, except in the layout entry.
  store->SetExpandEnvVars(false);
  return store;
}

void ShowStoreMessages() {
  // Set first, so any StoreLog destroyed from now on passes its batch on at once; exchange leaves
  // held empty.
  storeMessages.showing = true;
  passOn(std::exchange(storeMessages.held, {}));
  wxLog::FlushActive();
}

// The text is parsed by storedNumber, and the field is written only when that yields a number.
bool ReadStoredNumber(const wxConfigBase& store, const wxString& key, int& field) {
  wxString text;
  if (!store.Read(key, &text))
    return false;
  const std::optional<int> number = storedNumber(text);
  if (number)
    field = *number;
  return number.has_value();
}

// For example, a stored "2" gives true and "0" gives false; text such as "abc" leaves the switch
// as it was.
bool ReadStoredNumber(const wxConfigBase& store, const wxString& key, bool& field) {
  int number = 0;
  if (!ReadStoredNumber(store, key, number))
    return false;
  field = number != 0;
  return true;
}

namespace {

// Each group's entries with their fields, in the order they are read and
// written.
template <typename Visit> void visitCommon(Visit&& visit) {
  CommonPrefs& p = g_CommonPrefs;
  visit(NOSPLASH, p.noSplash);
  visit(SHOWTOOLBAR, p.showToolbar);
  visit(SHOWSTATUSBAR, p.showStatusbar);
  visit(USEPAGES, p.usePages);
  visit(QUITCONFIRM, p.quitConfirm);
  visit(QUITLASTCLOSED, p.quitLastClosed);
  visit(AUTOSAVE, p.autoSave);
  // The search path is a global outside CommonPrefs, so resetting g_CommonPrefs to its defaults
  // does not reset it.
  visit(APPDIRECTORY, g_appDirectory);
  visit(CURRENTLAYOUT, p.currentLayout);
}

template <typename Visit> void visitEditor(Visit&& visit) {
  EditorPrefs& p = g_EditorPrefs;
  visit(DISPLAYEOL, p.displayEOL);
  visit(WHITESPACE, p.whiteSpace);
  visit(FONTSIZE, p.fontSize);
  visit(SLIDERTEXTSIZE, p.sliderTextSize);
}

template <typename Visit> void visitCommunication(Visit&& visit) {
  CommunicationPrefs& p = g_CommunicationPrefs;
  visit(HOSTNAME, p.host);
  visit(SERVICE, p.service);
  visit(DELAY, p.delay);
  visit(BLOCKSEND, p.blockSend);
}

template <typename Number>
void readEntry(const wxConfigBase& store, const wxString& key, const char*, Number& field) {
  // The result is ignored: a missing or non-numeric entry keeps the default assigned before
  // loading.
  ReadStoredNumber(store, key, field);
}

// Preference texts expand "$VAR" as the toolkit's reads do; the docking
// layout is kept as written.
void readEntry(const wxConfigBase& store, const wxString& key, const char* entry, wxString& field) {
  wxString text;
  if (!store.Read(key, &text))
    return;
  // The entry is compared by its text, so any pointer to the same name matches.
  field = std::strcmp(entry, CURRENTLAYOUT) == 0 ? text : wxExpandEnvVars(text);
}

// Reads every entry of the group over its field; a missing entry leaves it.
template <typename Group> void load(const char* group, Group&& visitGroup) {
  const auto store = OpenConfigStore();
  // The generic lambda picks the readEntry overload by the field's type: int, bool or wxString.
  visitGroup([&](const char* entry, auto& field) {
    readEntry(*store, wxString(group) + "/" + entry, entry, field);
  });
}

// Writes every field; an empty search path is removed instead.
template <typename Group> void save(const char* group, Group&& visitGroup) {
  const auto store = OpenConfigStore();
  visitGroup([&](const char* entry, const auto& field) {
    const wxString key = wxString(group) + "/" + entry;
    // Only wxString fields compile this check; DeleteEntry's true argument also removes the group
    // once it is left empty.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, wxString>) {
      if (field.empty() && std::strcmp(entry, APPDIRECTORY) == 0) {
        store->DeleteEntry(key, true);
        return;
      }
    }
    store->Write(key, field);
  });
}

} // namespace

void PreferenceStore::LoadValuesPageCommon(bool defaultsOnly) {
  // The defaults are always applied first, so with defaultsOnly the store is never opened.
  g_CommonPrefs = g_CommonTable;
  if (!defaultsOnly)
    load(PAGE_COMMON, [](auto&& visit) { visitCommon(visit); });
}

void PreferenceStore::LoadValuesPageEditor(bool defaultsOnly) {
  g_EditorPrefs = g_EditorTable;
  if (!defaultsOnly)
    load(PAGE_EDITOR, [](auto&& visit) { visitEditor(visit); });
}

void PreferenceStore::LoadValuesPageCommunication(bool defaultsOnly) {
  g_CommunicationPrefs = g_CommunicationTable;
  if (!defaultsOnly)
    load(PAGE_COMMUNICATION, [](auto&& visit) { visitCommunication(visit); });
}

void PreferenceStore::SaveValuesPageCommon() {
  save(PAGE_COMMON, [](auto&& visit) { visitCommon(visit); });
}

void PreferenceStore::SaveValuesPageEditor() {
  save(PAGE_EDITOR, [](auto&& visit) { visitEditor(visit); });
}

void PreferenceStore::SaveValuesPageCommunication() {
  save(PAGE_COMMUNICATION, [](auto&& visit) { visitCommunication(visit); });
}
