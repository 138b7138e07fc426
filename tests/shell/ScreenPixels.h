#pragma once

#include "ProgramDriver.h"

#include <cstddef>
#include <string>

// How many pixels of the area of the display's screen are of a strong red,
// as the text of a red message is.
size_t redPixels(const std::string& display, const WindowGeometry& area);

// The share of the area's pixels that have the colour (0xRRGGBB), from 0 to 1.
double shareOfPixels(const std::string& display, const WindowGeometry& area, unsigned long colour);
