/*
 * Keeps an ordered vector of paths plus a selection index and mirrors them into bound menus and
 * combo boxes. Each changing call ends in refresh, which rewrites every combo's items and every
 * menu's numbered entries in place. A menu binding records, as plain positions, where its entries
 * and optional separators sit, and updateMenu keeps those numbers in step as it inserts and
 * destroys items. Load and Save carry the first entries through the configuration store under
 * numbered keys. wxPartialName shortens paths for display.
 */
#include "wxFileList.h"

#include "ComboSelection.h"
#include "PreferenceStore.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>

struct wxFileList::ComboBinding {
  wxComboBox* comboBox; // not owned
  int partialLength;    // below 1: full paths
  int partialFlags;
};

struct wxFileList::MenuBinding {
  wxMenu* menu; // not owned
  int firstId;  // id of entry 0; entry k has firstId + k
  int firstPos; // menu position of entry 0
  int lastPos;  // position of the last entry; firstPos - 1 while there is none
  int partialLength;
  int partialFlags;
  int separatorBeforePos = -1; // -1: no separator
  int separatorAfterPos = -1;
};

namespace {

wxString shownName(const wxString& path, int partialLength, int partialFlags) {
  return partialLength < 1 ? path : wxPartialName(path, partialLength, partialFlags, 0);
}

// Does nothing when the menu has no item at that position.
void destroyItemAt(wxMenu* menu, int position) {
  if (wxMenuItem* item = menu->FindItemByPosition(static_cast<size_t>(position)))
    menu->Destroy(item);
}

wxString keyOf(const wxString& prefix, int index) { return prefix + wxString::Format("%d", index); }

} // namespace

wxFileList::wxFileList(int maxEntries_, long style_)
    : maxEntries(maxEntries_ < 0 || maxEntries_ > 9 ? 9 : maxEntries_), style(style_) {}

wxFileList::~wxFileList() = default;

int wxFileList::indexOf(const wxString& path) const {
  const auto found = std::find(files.begin(), files.end(), path);
  return found == files.end() ? -1 : static_cast<int>(found - files.begin());
}

// Rotating the prefix [0, index] moves the entry at index to the front and shifts those before it
// back by one: [a, b, c, d] with index 2 becomes [c, a, b, d].
void wxFileList::moveToFront(int index) {
  std::rotate(files.begin(), files.begin() + index, files.begin() + index + 1);
}

// Nothing trims the list to maxEntries here; menus show only the first maxEntries entries, while
// combo boxes show all of them.
int wxFileList::Add(const wxString& path) {
  const int found = indexOf(path);
  // In most-recent-first style, a known path moves to the top, a new one is put there, and the top
  // is selected. Otherwise a known path is only selected, and a new one is appended and selected.
  if (style & FL_MOST_RECENT_FIRST) {
    if (found >= 0)
      moveToFront(found);
    else
      files.insert(files.begin(), path);
    selection = 0;
  } else if (found >= 0) {
    selection = found;
  } else {
    files.push_back(path);
    selection = GetCount() - 1;
  }
  refresh();
  return GetCount();
}

void wxFileList::Insert(const wxString& path, unsigned position) {
  if (style & FL_MOST_RECENT_FIRST) {
    Add(path);
    return;
  }
  const int found = indexOf(path);
  if (found >= 0) {
    selection = found;
  } else {
    // A position past the end appends.
    const size_t at = std::min<size_t>(position, files.size());
    files.insert(files.begin() + static_cast<std::ptrdiff_t>(at), path);
    selection = static_cast<int>(at);
  }
  refresh();
}

void wxFileList::Remove(unsigned index, unsigned count) {
  // An index past the end removes nothing; count is cut so that the erased range stops at the
  // list's end.
  if (index < files.size()) {
    const size_t end = index + std::min<size_t>(count, files.size() - index);
    files.erase(files.begin() + index, files.begin() + static_cast<std::ptrdiff_t>(end));
  }
  // On an emptied list this makes the selection -1.
  if (selection >= GetCount())
    selection = GetCount() - 1;
  refresh();
}

void wxFileList::Remove(const wxString& path) {
  const int found = indexOf(path);
  // An unknown path maps to the size of the list, which Remove(index, count) treats as outside, so
  // it only refreshes.
  Remove(found < 0 ? static_cast<unsigned>(files.size()) : static_cast<unsigned>(found), 1);
}

void wxFileList::Replace(const wxString& path, unsigned index) {
  if (index < files.size())
    files[index] = path;
  refresh();
}

bool wxFileList::SetSelection(int index) {
  if (index < 0 || index >= GetCount())
    return false;
  // The chosen entry moves to the top, so here the selection is always 0.
  if (style & FL_MOST_RECENT_FIRST) {
    moveToFront(index);
    selection = 0;
  } else {
    selection = index;
  }
  refresh();
  return true;
}

void wxFileList::refresh() {
  UpdateCboxes();
  UpdateMenus();
}

void wxFileList::UseMenu(wxMenu* menu, int firstId, int position, int partialLength,
                         int partialFlags) {
  // A negative position puts the entries after the menu's current items.
  const int firstPos = position < 0 ? static_cast<int>(menu->GetMenuItemCount()) : position;
  // lastPos starts at firstPos - 1 (no entries) and both separator positions start at -1; the
  // UpdateMenus call below then inserts the items.
  menus.push_back(std::make_unique<MenuBinding>(
      MenuBinding{menu, firstId, firstPos, firstPos - 1, partialLength, partialFlags}));
  UpdateMenus();
}

void wxFileList::RemoveMenu(wxMenu* menu) {
  const auto found = std::find_if(menus.begin(), menus.end(),
                                  [menu](const auto& binding) { return binding->menu == menu; });
  if (found == menus.end())
    return;
  const MenuBinding& binding = **found;
  if ((style & FL_SEPARATOR_AFTER) && binding.separatorAfterPos >= 0)
    destroyItemAt(menu, binding.separatorAfterPos);
  // Items go from the highest position down, the after-separator first and the before-separator
  // last, so that no destroy shifts an item still to be destroyed.
  for (int position = binding.lastPos; position >= binding.firstPos; --position)
    destroyItemAt(menu, position);
  if ((style & FL_SEPARATOR_BEFORE) && binding.separatorBeforePos >= 0)
    destroyItemAt(menu, binding.separatorBeforePos);
  menus.erase(found);
}

void wxFileList::UseCbox(wxComboBox* box, int partialLength, int partialFlags) {
  combos.push_back(std::make_unique<ComboBinding>(ComboBinding{box, partialLength, partialFlags}));
  // The text area takes the characters; the drop-down button and the
  // padding come on top.
  if (partialLength > 0)
    box->SetSize(wxDefaultCoord, wxDefaultCoord,
                 box->GetSizeFromTextSize(partialLength * box->GetCharWidth()).x, wxDefaultCoord,
                 wxSIZE_USE_EXISTING);
  UpdateCboxes();
}

void wxFileList::RemoveCbox(wxComboBox* box) {
  combos.erase(std::remove_if(combos.begin(), combos.end(),
                              [box](const auto& binding) { return binding->comboBox == box; }),
               combos.end());
}

wxString wxFileList::menuLabel(const MenuBinding& binding, int index) const {
  const int number = index + 1;
  wxString name =
      shownName(files[static_cast<size_t>(index)], binding.partialLength, binding.partialFlags);
  name.Replace("&", "&&"); // shown as it is, not as a mnemonic
  // Numbers run from 1 to at most 9, one mnemonic digit each: entry 0 with path a&b gives "&1
  // a&&b", plus "\tCtrl+1" under FL_CTRL_ACCELERATORS.
  wxString label = wxString::Format("&%d ", number) + name;
  if (style & FL_CTRL_ACCELERATORS)
    label += wxString::Format("\tCtrl+%d", number);
  else if (style & FL_CTRL_SHIFT_ACCELERATORS)
    label += wxString::Format("\tCtrl + Shift + %d", number);
  return label;
}

void wxFileList::UpdateMenus() {
  // The toolkit cannot read "Ctrl + Shift + n" as a shortcut: it drops the
  // text, and says so only in debug messages.
  const wxLogNull quiet;
  for (const auto& binding : menus)
    updateMenu(*binding);
}

// Brings one binding in line with the list in three steps: the before-separator, then the entries,
// then the after-separator. Each step moves firstPos, lastPos and the separator positions by the
// items it inserts or destroys. Example: with entries at 5 to 7, a separator at 8 and one path
// left, position 5 is relabelled, 7 and then 6 are destroyed, lastPos becomes 5, and the
// separator, now at 6, is recorded there.
void wxFileList::updateMenu(MenuBinding& b) {
  wxMenu* menu = b.menu;
  const int count = GetCount();
  const int shown = std::min(count, maxEntries);
  if (style & FL_SEPARATOR_BEFORE) {
    if (b.separatorBeforePos >= 0 && count == 0) {
      destroyItemAt(menu, b.separatorBeforePos);
      b.separatorBeforePos = -1;
      --b.firstPos;
      --b.lastPos;
    } else if (b.separatorBeforePos < 0 && count > 0) {
      // Inserting at firstPos pushes every entry of the binding down by one, which is why both
      // bounds move.
      menu->InsertSeparator(static_cast<size_t>(b.firstPos));
      b.separatorBeforePos = b.firstPos;
      ++b.firstPos;
      ++b.lastPos;
    }
  }
  for (int k = 0; k < shown; ++k) {
    const int position = b.firstPos + k;
    const wxString label = menuLabel(b, k);
    // An existing item only gets a new label; its id firstId + k stays, since k is its offset from
    // firstPos.
    if (position <= b.lastPos) {
      menu->FindItemByPosition(static_cast<size_t>(position))->SetItemLabel(label);
    } else {
      // Inserting pushes the after-separator, if any, down by one; its position is recomputed
      // below.
      menu->Insert(static_cast<size_t>(position), b.firstId + k, label, wxEmptyString,
                   wxITEM_NORMAL);
      b.lastPos = position;
    }
  }
  // Working from the end backwards means each destroyed position still holds the item meant.
  for (int position = b.lastPos; position >= b.firstPos + shown; --position)
    destroyItemAt(menu, position);
  // With no entries shown, this is firstPos - 1 again.
  b.lastPos = b.firstPos + shown - 1;
  if (style & FL_SEPARATOR_AFTER) {
    if (b.separatorAfterPos >= 0 && count == 0) {
      destroyItemAt(menu, b.lastPos + 1);
      b.separatorAfterPos = -1;
    } else if (b.separatorAfterPos < 0 && count > 0) {
      menu->InsertSeparator(static_cast<size_t>(b.lastPos + 1));
      b.separatorAfterPos = b.lastPos + 1;
    }
    // Entries inserted or destroyed above have moved the separator; after this it sits right after
    // the last entry.
    if (b.separatorAfterPos >= 0)
      b.separatorAfterPos = b.lastPos + 1;
  }
}

void wxFileList::UpdateCboxes() {
  const int count = GetCount();
  for (const auto& binding : combos) {
    wxComboBox* box = binding->comboBox;
    const int items = static_cast<int>(box->GetCount());
    // Indices past count each delete the item at count: five items and two paths delete item 2
    // three times.
    for (int i = 0; i < std::max(items, count); ++i) {
      if (i >= count) {
        box->Delete(static_cast<unsigned>(count));
        continue;
      }
      const wxString name =
          shownName(files[static_cast<size_t>(i)], binding->partialLength, binding->partialFlags);
      if (i < items)
        box->SetString(static_cast<unsigned>(i), name);
      else
        box->Append(name);
    }
    // A selection of -1 leaves the box's selection as it is.
    if (!box->IsListEmpty() && selection >= 0)
      selectShowingText(*box, selection);
  }
}

void wxFileList::Load(const wxString& prefix) {
  if (maxEntries < 1)
    return;
  {
    // The store lives only in this block, so it is released before refresh updates the windows.
    const auto store = OpenConfigStore();
    for (int i = 0; i < maxEntries; ++i) {
      wxString value;
      // Missing and empty values are skipped. A value already in the list is taken out before it
      // is appended, so stored entries end up at the back in stored order: list [x] with stored a,
      // x gives [a, x].
      if (!store->Read(keyOf(prefix, i), &value) || value.empty())
        continue;
      files.erase(std::remove(files.begin(), files.end(), value), files.end());
      files.push_back(value);
    }
  }
  selection = 0;
  refresh();
}

void wxFileList::Save(const wxString& prefix) const {
  if (maxEntries < 1)
    return;
  const auto store = OpenConfigStore();
  // At most maxEntries keys are written; keys past the current count keep whatever the store held.
  for (int i = 0; i < maxEntries && i < GetCount(); ++i)
    store->Write(keyOf(prefix, i), files[static_cast<size_t>(i)]);
}

wxString wxPartialName(const wxString& name, int maxLength, int flags, wxChar separator) {
  const int length = static_cast<int>(name.length());
  // Three characters or fewer leave no room beside "...", so the result is empty.
  if (maxLength <= 3)
    return wxString();
  if (maxLength >= length)
    return name;
  const wxUniChar sep = separator ? wxUniChar(separator) : wxFileName::GetPathSeparator();
  // When balanced, the tail gets half the room left beside "..."; otherwise it aims at the whole
  // width, and the head takes what is left.
  const int tailTarget = (flags & 0x03) ? (maxLength - 3) / 2 : maxLength;

  // Whole trailing components, until the tail reaches its target.
  int tailLen = 0;
  if (tailTarget > 0) {
    wxString rest = name;
    // Each pass adds the last component of what is left, then the separator before it, until the
    // target is reached or the name runs out.
    for (;;) {
      const int lastSep = rest.Find(sep, true);
      tailLen += static_cast<int>(rest.length()) - (lastSep == wxNOT_FOUND ? 0 : lastSep + 1);
      rest = name.Left(static_cast<size_t>(length - tailLen));
      if (tailLen >= tailTarget || rest.empty() || rest.Last() != sep)
        break;
      ++tailLen;
      rest = name.Left(static_cast<size_t>(length - tailLen));
      if (tailLen >= tailTarget)
        break;
    }
  }

  // Whole leading components, while they fit beside the tail and "...".
  int headLen = 0;
  // Example: for "/home/user/docs/report.txt" (26 characters), maxLength 20, balanced, the tail
  // target is 8 and "report.txt" gives 10. The head takes "/", then "home/", and stops before
  // "user" because 6 + 4 + 10 reaches 17, giving "/home/...report.txt".
  wxString rest = name.Left(static_cast<size_t>(length - tailLen));
  for (;;) {
    const int firstSep = rest.Find(sep);
    const int part = firstSep == wxNOT_FOUND ? static_cast<int>(rest.length()) : firstSep;
    // Stops once the next component would make head and tail reach maxLength - 3, the room left
    // beside "...".
    if (headLen + part + tailLen >= maxLength - 3)
      break;
    headLen += part;
    rest = rest.Mid(static_cast<size_t>(part));
    if (rest.empty() || rest[0] != sep)
      break;
    ++headLen;
    rest = rest.Mid(1);
  }
  return name.Left(static_cast<size_t>(headLen)) + "..." +
         name.Right(static_cast<size_t>(std::min(tailLen, length)));
}
