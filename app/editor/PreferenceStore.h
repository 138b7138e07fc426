#pragma once

#include <memory>

class wxConfigBase;
class wxString;

// Closes a store object, writing its changes through.
struct CloseConfigStore {
  void operator()(wxConfigBase* store) const;
};
using ConfigStore = std::unique_ptr<wxConfigBase, CloseConfigStore>;

// A fresh object on the per-user configuration store, falling back to the
// machine-wide one for reads; values are read as written, without expanding
// "$VAR". Destroying it writes its changes through.
//
// What the store logs while it is opened or closed (a damaged file, a write
// that failed) reaches the user once per run, since every open would repeat
// it: the run's first messages are held until ShowStoreMessages(), later
// ones are dropped.
ConfigStore OpenConfigStore();

// Passes the held messages on to the toolkit's log and shows them now; the
// first messages found from then on pass on at once.
void ShowStoreMessages();

// A number entry of the store, held at the bounds of a 32-bit int; a switch
// is on for any number but 0. A missing entry or one that holds no whole
// number leaves the field and gives false.
bool ReadStoredNumber(const wxConfigBase& store, const wxString& key, int& field);
bool ReadStoredNumber(const wxConfigBase& store, const wxString& key, bool& field);

// Load and save of the three preference groups against the per-user
// configuration store. Every operation opens its own store object and closes
// it when done.
class PreferenceStore {
public:
  // Reset the group's live record to its defaults; unless defaultsOnly, then
  // read every stored entry of the group over it.
  static void LoadValuesPageCommon(bool defaultsOnly);
  static void LoadValuesPageEditor(bool defaultsOnly);
  static void LoadValuesPageCommunication(bool defaultsOnly);

  // Write every field of the group's live record ("Common": also the search
  // path, removed from the store when it is empty).
  static void SaveValuesPageCommon();
  static void SaveValuesPageEditor();
  static void SaveValuesPageCommunication();

  // Fill the editor's live language and style tables from the static ones.
  static void SetupLanguages();
};
