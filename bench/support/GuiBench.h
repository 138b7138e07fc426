#pragma once

#include "Median.h"

#include <functional>

class wxFrame;
class wxWindow;

// Runs body inside a started toolkit with an active event loop (the X display
// of the environment) and returns its result; 2 when the toolkit cannot start.
int runGuiBench(int argc, char** argv, const std::function<int()>& body);

// A shown frame around the window that make builds in it.
wxFrame* frameAround(const std::function<wxWindow*(wxFrame*)>& make);
