/*
 * Matches key events against accelerators parsed from menu labels and runs the matching menu
 * command through the frame's menu bar, ahead of the focused control.
 */
#include "MenuKeys.h"

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>

namespace {

// Entries keep only these modifier flags, so that Find can compare them exactly with those of the
// key.
constexpr int MODIFIERS = wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT;

int modifiersOf(const wxKeyEvent& key) {
  return (key.AltDown() ? wxACCEL_ALT : 0) | (key.ControlDown() ? wxACCEL_CTRL : 0) |
         (key.ShiftDown() ? wxACCEL_SHIFT : 0);
}

} // namespace

void MenuKeys::Add(int id, const wxString& label) {
  const std::unique_ptr<wxAcceleratorEntry> entry(wxAcceleratorEntry::Create(label));
  if (entry && entry->IsOk())
    m_keys.emplace_back(entry->GetFlags() & MODIFIERS, entry->GetKeyCode(), id);
}

int MenuKeys::Find(const wxKeyEvent& key) const {
  const int modifiers = modifiersOf(key);
  for (const wxAcceleratorEntry& entry : m_keys)
    if (entry.GetKeyCode() == key.GetKeyCode() && entry.GetFlags() == modifiers)
      return entry.GetCommand();
  return wxID_NONE;
}

bool MenuKeys::Dispatch(const wxKeyEvent& key) {
  const int id = Find(key);
  if (id == wxID_NONE)
    return false;
  // No menu bar, or an id that the bar does not hold, leaves the key to the control.
  wxMenuBar* bar = m_frame.GetMenuBar();
  wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
  if (!item)
    return false;
  // The item's state as the menu would show it now; a disabled item runs nothing.
  item->GetMenu()->UpdateUI(&m_frame);
  // A disabled item still swallows its key, unless its id was registered to pass the key on to the
  // control.
  if (!item->IsEnabled())
    return std::find(m_passedOn.begin(), m_passedOn.end(), id) == m_passedOn.end();
  m_frame.ProcessCommand(item);
  return true;
}
