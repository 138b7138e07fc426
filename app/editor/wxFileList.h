#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class wxComboBox;
class wxMenu;

// Behaviour bits of a wxFileList.
enum FileListStyle : long {
  FL_SEPARATOR_BEFORE = 0x01,       // a separator before the menu entries
  FL_SEPARATOR_AFTER = 0x02,        // a separator after them
  FL_MOST_RECENT_FIRST = 0x04,      // adding or selecting a path moves it to the top
  FL_CTRL_ACCELERATORS = 0x10,      // entry n shows "Ctrl+n"
  FL_CTRL_SHIFT_ACCELERATORS = 0x20 // entry n shows "Ctrl + Shift + n"
};

// A short ordered list of file paths that keeps its bound menus and combo
// boxes in step: every change rewrites their numbered entries and items.
// Bindings must be removed before the bound window goes; the list itself
// touches no window when it is destroyed.
class wxFileList {
public:
  // maxEntries below 0 or above 9 becomes 9: the number of entries shown in
  // menus and stored.
  wxFileList(int maxEntries, long style);
  ~wxFileList();
  wxFileList(const wxFileList&) = delete;
  wxFileList& operator=(const wxFileList&) = delete;

  // Returns the new number of entries.
  int Add(const wxString& path);
  void Insert(const wxString& path, unsigned position);
  // Removes the entries of [index, index + count) that lie inside the list.
  void Remove(unsigned index, unsigned count);
  void Remove(const wxString& path);
  void Replace(const wxString& path, unsigned index);
  // False for an index outside the list.
  bool SetSelection(int index);

  // Binds a menu: entry k gets the id firstId + k at menu position
  // position + k (position below 0: the end of the menu). Shown paths are
  // shortened to partialLength characters (below 1: full paths).
  void UseMenu(wxMenu* menu, int firstId, int position, int partialLength, int partialFlags);
  // Unbinds the menu and takes its entries and separators out of it.
  void RemoveMenu(wxMenu* menu);
  void UseCbox(wxComboBox* box, int partialLength, int partialFlags);
  // Unbinds the box and leaves its items as they are.
  void RemoveCbox(wxComboBox* box);

  void UpdateMenus();
  void UpdateCboxes();

  // The entries under the keys prefix + 0 to prefix + (maxEntries - 1).
  void Load(const wxString& prefix);
  void Save(const wxString& prefix) const;

  int GetCount() const { return static_cast<int>(files.size()); }
  const wxString& GetEntry(int index) const { return files.at(static_cast<size_t>(index)); }
  // -1 once the last entry was removed.
  int GetSelection() const { return selection; }

private:
  struct ComboBinding;
  struct MenuBinding;

  int indexOf(const wxString& path) const;
  void moveToFront(int index);
  void refresh();
  wxString menuLabel(const MenuBinding& binding, int index) const;
  void updateMenu(MenuBinding& binding);

  std::vector<wxString> files;
  int maxEntries;
  int selection = 0;
  long style;
  std::vector<std::unique_ptr<ComboBinding>> combos;
  std::vector<std::unique_ptr<MenuBinding>> menus;
};

// Shortens a path to at most maxLength characters for display by keeping
// whole leading and trailing components around "...". A separator of 0 means
// the platform's path separator; flags bit 0 or 1 balances head and tail.
wxString wxPartialName(const wxString& name, int maxLength, int flags, wxChar separator);
