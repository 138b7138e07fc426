#pragma once

#include <string>

// Writes text byte for byte to a new .tmc file in a fresh temporary folder and
// returns its path.
std::string writeDocument(const std::string& text);
