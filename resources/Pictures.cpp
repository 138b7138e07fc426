/*
 * Exposes the generated XPM pixel arrays under the names the header declares.
 */
#include "Pictures.h"

#include "easterEgg.xpm"
#include "splash.xpm"

const char* const* const splash_xpm = splash_pixels;
const char* const* const easterEgg_xpm = easterEgg_pixels;
