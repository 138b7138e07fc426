#pragma once

class wxFont;
class wxWindow;

// The font of the value labels on the grid lines of the keyboard and envelope
// editors.
wxFont gridLabelFont();

// The least height of a drawing area, its border included, whose client area
// shows lines grid lines from its top at equal distances, each with a label
// below it, without the labels running into each other or past the bottom.
int labelledGridHeight(const wxWindow& area, int lines);
