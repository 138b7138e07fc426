/*
 * Supplies the grid labels' fixed 8-point teletype font. It sizes a drawing area as lines times
 * the height of "0.0" in that font, plus the window's border height.
 */
#include "GridLabel.h"

#include <wx/font.h>
#include <wx/window.h>

wxFont gridLabelFont() {
  return wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
}

int labelledGridHeight(const wxWindow& area, int lines) {
  const wxFont font = gridLabelFont();
  int height = 0;
  area.GetTextExtent("0.0", nullptr, &height, nullptr, nullptr, &font);
  return lines * height + area.GetWindowBorderSize().y;
}
