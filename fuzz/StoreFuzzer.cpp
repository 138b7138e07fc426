// The settings file holding any bytes, opened, read and saved the way the
// program does: no toolkit assertion, and a save writes UTF-8, takes no
// line away but the search path's, and reads back as written (but for keys
// made immutable).
#include "FuzzCheck.h"
#include "PreferenceRecords.h"
#include "PreferenceStore.h"
#include "ShellGlobals.h"
#include "StoreFile.h"

#include <wx/confbase.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string g_path; // the settings file each input is written to

// Other entries the program reads and writes: recent files, a window's place.
const char* const OTHER_KEYS[] = {"Recent Files/file0", "Recent Files/file8", "Location0/Xpos",
                                  "Location1/Height"};

// A toolkit assertion is a fault of the store's reading.
void abortOnAssert(const wxString& file, int line, const wxString& function, const wxString& cond,
                   const wxString& message) {
  std::fprintf(stderr, "%s:%d: %s: assertion %s failed: %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), cond.utf8_str().data(), message.utf8_str().data());
  std::abort();
}

StoreText storeText() {
  std::ifstream in(g_path, std::ios::binary);
  return DecodeStore(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Every setting the program reads, as it reads them, by its entry's name.
std::vector<std::pair<wxString, wxString>> settings(const std::vector<wxString>& others) {
  const CommonPrefs& c = g_CommonPrefs;
  const EditorPrefs& e = g_EditorPrefs;
  const CommunicationPrefs& m = g_CommunicationPrefs;
  const auto number = [](int value) { return wxString::Format("%d", value); };
  std::vector<std::pair<wxString, wxString>> all = {{NOSPLASH, number(c.noSplash)},
                                                    {SHOWTOOLBAR, number(c.showToolbar)},
                                                    {SHOWSTATUSBAR, number(c.showStatusbar)},
                                                    {USEPAGES, number(c.usePages)},
                                                    {QUITCONFIRM, number(c.quitConfirm)},
                                                    {QUITLASTCLOSED, number(c.quitLastClosed)},
                                                    {AUTOSAVE, number(c.autoSave)},
                                                    {CURRENTLAYOUT, c.currentLayout},
                                                    {DISPLAYEOL, number(e.displayEOL)},
                                                    {WHITESPACE, number(e.whiteSpace)},
                                                    {FONTSIZE, number(e.fontSize)},
                                                    {SLIDERTEXTSIZE, number(e.sliderTextSize)},
                                                    {HOSTNAME, m.host},
                                                    {SERVICE, number(m.service)},
                                                    {DELAY, number(m.delay)},
                                                    {BLOCKSEND, number(m.blockSend)}};
  for (size_t i = 0; i < others.size(); ++i)
    all.emplace_back(wxString(OTHER_KEYS[i]).AfterLast('/'), others[i]);
  return all;
}

// The values of the other entries, empty where there is none.
std::vector<wxString> loadAll() {
  PreferenceStore::LoadValuesPageCommon(false);
  PreferenceStore::LoadValuesPageEditor(false);
  PreferenceStore::LoadValuesPageCommunication(false);
  const auto store = OpenConfigStore();
  std::vector<wxString> others;
  for (const char* key : OTHER_KEYS)
    others.push_back(store->Read(key, wxString()));
  return others;
}

void saveAll() {
  PreferenceStore::SaveValuesPageCommon();
  PreferenceStore::SaveValuesPageEditor();
  PreferenceStore::SaveValuesPageCommunication();
  const auto store = OpenConfigStore();
  for (const char* key : OTHER_KEYS)
    store->Write(key, "/fuzz/1");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static wxInitializer toolkit;
  if (!toolkit.IsOk())
    return 1;
  wxSetAssertHandler(abortOnAssert);
  const std::string home = makeFuzzFolder("store-fuzz");
  if (home.empty())
    return 1;
  setenv("HOME", home.c_str(), 1);
  g_appname = APP_NAME;
  g_path = home + "/.vorlaControl";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const wxString text = storeText().text;
  const size_t lines = StoreLines(text).size();
  // A key that a "!" entry made immutable keeps its value, whatever is
  // written to it.
  wxString unescaped = text.Lower();
  unescaped.Replace("\\", "");
  const auto immutable = [&](const wxString& key) { return unescaped.Contains("!" + key.Lower()); };
  loadAll();
  // A change to save; an empty search path is taken out of the file.
  g_CommonPrefs.showToolbar = !g_CommonPrefs.showToolbar;
  const bool keepPath = size == 0 || data[0] % 2 == 0;
  g_appDirectory = keepPath ? "/fuzz" : "";
  saveAll();
  const auto written = settings(std::vector<wxString>(std::size(OTHER_KEYS), "/fuzz/1"));
  // Saved, in UTF-8 that reads back whole, every setting as it was written.
  const StoreText saved = storeText();
  FUZZ_CHECK(saved.encoding == StoreEncoding::Utf8 && !saved.replaced);
  FUZZ_CHECK(!keepPath || StoreLines(saved.text).size() >= lines);
  const auto read = settings(loadAll());
  for (size_t i = 0; i < read.size(); ++i)
    FUZZ_CHECK(read[i].second == written[i].second || immutable(read[i].first));
  return 0;
}
