#include "FrameGeometry.h"

#include "ShellGlobals.h"

#include <wx/confbase.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MIN_WIDTH = 800;
constexpr int MIN_HEIGHT = 600;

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
    store.Read(entryName(k, LOCATION_X), &rect.x);
    store.Read(entryName(k, LOCATION_Y), &rect.y);
    store.Read(entryName(k, LOCATION_W), &rect.width);
    store.Read(entryName(k, LOCATION_H), &rect.height);
    steps = number - k;
    break;
  }
  if (steps > 0) {
    rect.x += 20 * steps;
    rect.y += 20 * steps;
  }

  rect.x = std::min(std::abs(rect.x), w - MIN_WIDTH);
  rect.y = std::min(std::abs(rect.y), h - MIN_HEIGHT);
  rect.width = std::min(std::max(std::abs(rect.width), MIN_WIDTH), w - rect.x);
  rect.height = std::min(std::max(std::abs(rect.height), MIN_HEIGHT), h - rect.y);
  return rect;
}

void StoreFrameSize(wxConfigBase& store, int number, const wxRect& rect) {
  store.Write(entryName(number, LOCATION_X), rect.x);
  store.Write(entryName(number, LOCATION_Y), rect.y);
  store.Write(entryName(number, LOCATION_W), rect.width);
  store.Write(entryName(number, LOCATION_H), rect.height);
}
