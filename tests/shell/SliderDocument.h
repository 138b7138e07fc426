#pragma once

#include <vector>

// Signature 42 and a real v on channel 5 that the slider's callback sets to
// the slider's initial value 0.5.
extern const char* const SLIDER_DOCUMENT;

// The block message a Run of SLIDER_DOCUMENT sends.
std::vector<unsigned char> defaultBlock();
