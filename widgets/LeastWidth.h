#pragma once

class wxWindow;

// At least least pixels and the window's best width: the width is set as the
// window's size and least size, and the height is left to the toolkit.
void fitLeastWidth(wxWindow& window, int least);
