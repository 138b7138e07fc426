#pragma once

#include <wx/defs.h>

// A width or height of the panel window as the document asks for it: 0 or
// less leaves the toolkit's default (wxDefaultCoord), and no side exceeds
// MAX_WINDOW_EXTENT, beyond which the display server fails.
constexpr int MAX_WINDOW_EXTENT = 16384;

constexpr int windowExtent(long requested) {
  if (requested <= 0)
    return wxDefaultCoord;
  return requested > MAX_WINDOW_EXTENT ? MAX_WINDOW_EXTENT : static_cast<int>(requested);
}
