#pragma once

#include <wx/defs.h>

// Window ids the toolkit accepts stop below 32767, while control ids run to
// 80018. A control id too large for a window id gives the window an
// automatic id; the control keeps its own id for the events it posts.
inline wxWindowID toolkitWindowId(int controlId) {
  constexpr int kLargestWindowId = 32766;
  return controlId >= 0 && controlId <= kLargestWindowId ? controlId : wxID_ANY;
}
