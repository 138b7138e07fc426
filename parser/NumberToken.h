#pragma once

#include <antlr/TokenRefCount.hpp>

// Values of number tokens, converted in the "C" locale. A number that does
// not fit is refused with "number out of range " and its text, at its token.
namespace numberToken {

// The digits of a NATURAL as an integer from 0 to 2147483647.
long toInteger(const antlr::RefToken& digits);

// whole[.fraction] as a finite 32-bit float; fraction may be null.
float toReal(const antlr::RefToken& whole, const antlr::RefToken& fraction);

} // namespace numberToken
