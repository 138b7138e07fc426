#pragma once

#include <cstdint>
#include <string>

class BasicParser;
class PolyType;

// Checked conversions of the numbers of a bank file: a value that is not
// finite or does not fit its field fails with "invalid number at line " and
// the line of its key.
namespace bankfield {

// A signed 32-bit field, truncated toward zero.
int32_t toInt32(const PolyType& value, int line);
// A 32-bit word written unsigned: 0 to 4294967295, and for older files also
// the negative signed values; truncated toward zero.
uint32_t toWord32(const PolyType& value, int line);
// A 32-bit float field.
float toFloat(const PolyType& value, int line);

int32_t readInt32(const BasicParser& parser, const std::string& section, const std::string& key);
uint32_t readWord32(const BasicParser& parser, const std::string& section, const std::string& key);

} // namespace bankfield
