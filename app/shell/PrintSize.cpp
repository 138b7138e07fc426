/*
 * Offsets a preview 16 pixels from its window and limits it to the display. A window at (900,700)
 * on a 1024 x 768 display leaves 108 x 52 pixels, so the 320 x 240 minimum applies.
 */
#include "PrintSize.h"

#include <algorithm>

namespace {

constexpr int PREVIEW_OFFSET = 16;

} // namespace

wxRect DeterminePrintSize(const wxSize& display, const wxRect& frame) {
  const int x = frame.x + PREVIEW_OFFSET;
  const int y = frame.y + PREVIEW_OFFSET;
  const int width = std::max(std::min(frame.width, display.x - x), MIN_PREVIEW_WIDTH);
  const int height = std::max(std::min(frame.height, display.y - y), MIN_PREVIEW_HEIGHT);
  return wxRect(x, y, width, height);
}
