#pragma once

// The about box's pictures as XPM data: the splash picture (320 x 320) and the
// one shown while Ctrl is held (570 x 506).
extern const char* const* const splash_xpm;
extern const char* const* const easterEgg_xpm;
