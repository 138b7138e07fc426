#pragma once

#include <string>
#include <string_view>

// Numbers as text for the bank file and the hash codes, always with "C"
// conversions whatever the program's locale.
namespace numtext {

// Six significant digits in the shorter of fixed and exponent notation, no
// trailing zeros: 0.5, 1, 100000, 1e+06, 1.23457e+06.
std::string general(double value);

// The same form with as many more digits as the value needs to read back as
// the same float; general() whenever that already reads back exactly.
std::string exactFloat(float value);

// Signed decimal.
std::string integer(long long value);
// Appends integer(value) to out.
void appendInteger(std::string& out, long long value);

// The longest leading decimal number after blanks (sign, digits, point,
// fraction, exponent); 0 when there is none. Overflow gives an infinity.
double leadingNumber(std::string_view text);
// The same number rounded once, straight to the nearest float: beyond the
// largest float by at least half a unit it gives an infinity.
float leadingFloat(std::string_view text);

} // namespace numtext
