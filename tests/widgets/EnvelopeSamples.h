/*
 * Shared two-segment envelope used as the starting model by the envelope tests.
 */
#pragma once

#include "EnvelopeModel.h"

// Levels {0, 1, 0.5}, times {100, 200}, sustain 1.
inline EnvelopeModel twoSegments() {
  const float levels[] = {0.0f, 1.0f, 0.5f};
  const unsigned int times[] = {100, 200};
  return EnvelopeModel(2, 1, levels, times);
}
