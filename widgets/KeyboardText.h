#pragma once

#include <optional>
#include <string>

// Number texts of the keyboard's fields and labels, always with a decimal
// point whatever the process locale.
namespace KeyboardText {

// "%.7f": range, step and value fields.
std::string fixed7(double value);

// "%.3f": grid labels of the editor.
std::string fixed3(double value);

// "%g": six significant digits, the shorter of fixed and exponent notation.
std::string general(double value);

// "%d / %d": the selected breakpoint (from 1) and the number of breakpoints.
std::string breakpointLabel(int selected, int count);

// The whole text as a finite number (leading blanks allowed), or nothing.
std::optional<double> parseWhole(const std::string& text);

// The finite number at the start of the text (leading blanks allowed); 0 when
// the text does not start with one.
double parseLeading(const std::string& text);

} // namespace KeyboardText
