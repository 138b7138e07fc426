/*
 * Reads and writes the rectangle of each numbered main window in the configuration store, under a
 * group named from LOCATION and the window number. DetermineFrameSize starts from a centred 600 x
 * 400 default and takes the rectangle stored for the window's own number or the nearest lower one.
 * It shifts that rectangle 20 pixels per step and then fits it to the display with a minimum size.
 */
#include "FrameGeometry.h"

#include "PreferenceStore.h"
#include "ShellGlobals.h"

#include <wx/confbase.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr long long MIN_WIDTH = 800;
constexpr long long MIN_HEIGHT = 600;

wxString groupName(int number) { return wxString(LOCATION) << number; }

wxString entryName(int number, const char* entry) {
  return groupName(number) + "/" + wxString(entry);
}

} // namespace

wxRect DetermineFrameSize(const wxSize& display, int number, const wxConfigBase& store) {
  const int w = display.GetWidth();
  const int h = display.GetHeight();
  wxRect rect;
  if (w > 640) {
    rect.x = (w - 600) / 2;
    rect.width = 600;
  } else {
    rect.x = 20;
    rect.width = w - 40;
  }
  rect.y = (h - 400) / 2;
  rect.height = 400;

  int steps = number + 1;
  for (int k = number; k >= 0; --k) {
    // Missing entries keep the defaults.
    const wxString name = groupName(k);
    if (!store.HasGroup(name) && !store.HasEntry(name))
      continue;
    ReadStoredNumber(store, entryName(k, LOCATION_X), rect.x);
    ReadStoredNumber(store, entryName(k, LOCATION_Y), rect.y);
    ReadStoredNumber(store, entryName(k, LOCATION_W), rect.width);
    ReadStoredNumber(store, entryName(k, LOCATION_H), rect.height);
    // For number 3 with only group 1 stored, steps is 2 and the window opens 40 pixels right and
    // down of window 1. With group 3 stored, steps is 0 and nothing shifts; with nothing stored,
    // steps stays number + 1.
    steps = number - k;
    break;
  }
  const long long offset = steps > 0 ? 20LL * steps : 0;

  // In 64 bits: stored numbers may lie at the bounds of an int.
  const long long x = std::min(std::llabs(rect.x + offset), w - MIN_WIDTH);
  const long long y = std::min(std::llabs(rect.y + offset), h - MIN_HEIGHT);
  // Negative values are mirrored by llabs, and x is capped so that 800 pixels still fit. On a
  // 1920-wide display, a stored x of 1500 and width of 300 give x 1120 and width 800.
  const long long width = std::min(std::max(std::llabs(rect.width), MIN_WIDTH), w - x);
  const long long height = std::min(std::max(std::llabs(rect.height), MIN_HEIGHT), h - y);
  return wxRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                static_cast<int>(height));
}

void StoreFrameSize(wxConfigBase& store, int number, const wxRect& rect) {
  store.Write(entryName(number, LOCATION_X), rect.x);
  store.Write(entryName(number, LOCATION_Y), rect.y);
  store.Write(entryName(number, LOCATION_W), rect.width);
  store.Write(entryName(number, LOCATION_H), rect.height);
}
