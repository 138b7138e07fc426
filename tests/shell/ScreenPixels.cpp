/*
 * Reads an area of an X display's screen as 0xRRGGBB values and measures it, either as a count of
 * strong reds or as the share of one exact colour. Each call opens its own display connection and
 * clips the area to the default screen. It grabs that part of the root window with XGetImage. The
 * connection and the image are released by unique_ptr deleters, also when a runtime_error is
 * thrown.
 */
#include "ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The colours of the part of the area that lies on the screen, as 0xRRGGBB.
std::vector<unsigned long> pixelsOf(const std::string& display, const WindowGeometry& area) {
  const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(display.c_str()),
                                                               &XCloseDisplay);
  if (!connection)
    throw std::runtime_error("cannot open display " + display);
  Display* const x = connection.get();
  // The screen refuses to give any part of an area that leaves it.
  const int left = std::max(area.x, 0);
  const int top = std::max(area.y, 0);
  // Example: x = -10 and width 100 on a 1024-wide screen give left 0 and width min(90, 1024) - 0 =
  // 90; an area wholly off the screen gives width ≤ 0 and an empty result.
  const int width = std::min(area.x + area.width, DisplayWidth(x, DefaultScreen(x))) - left;
  const int height = std::min(area.y + area.height, DisplayHeight(x, DefaultScreen(x))) - top;
  if (width <= 0 || height <= 0)
    return {};
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(x, DefaultRootWindow(x), left, top, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap));
  if (!image)
    throw std::runtime_error("cannot read the screen of " + display);
  std::vector<unsigned long> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      pixels.push_back(XGetPixel(image.get(), column, row) & 0xFFFFFF);
  return pixels;
}

} // namespace

size_t redPixels(const std::string& display, const WindowGeometry& area) {
  const std::vector<unsigned long> pixels = pixelsOf(display, area);
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [](unsigned long pixel) {
    const unsigned long red = (pixel >> 16) & 0xFF;
    const unsigned long green = (pixel >> 8) & 0xFF;
    const unsigned long blue = pixel & 0xFF;
    // For example 0xE01010 (224, 16, 16) counts, while 0xC83D00 does not, because its green of 61
    // is above 60.
    return red >= 200 && green <= 60 && blue <= 60;
  }));
}

double shareOfPixels(const std::string& display, const WindowGeometry& area, unsigned long colour) {
  const std::vector<unsigned long> pixels = pixelsOf(display, area);
  // An area wholly off the screen yields 0 instead of a division by zero.
  if (pixels.empty())
    return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), colour & 0xFFFFFF)) /
         static_cast<double>(pixels.size());
}
