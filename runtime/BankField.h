#pragma once

#include "BasicParser.h"

#include <cstdint>

// Checked conversions of the numbers of a bank file: a value that is not
// finite or does not fit its field fails with "invalid number at line " and
// the line of its key.
namespace bankfield {

// A signed 32-bit field, truncated toward zero.
int32_t toInt32(const BasicParser::Field& field);
// A 32-bit word written unsigned: 0 to 4294967295, and for older files also
// the negative signed values; truncated toward zero.
uint32_t toWord32(const BasicParser::Field& field);
// A 32-bit float field.
float toFloat(const BasicParser::Field& field);

} // namespace bankfield
