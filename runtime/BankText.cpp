#include "BankText.h"

#include "NumberText.h"

#include <algorithm>
#include <stdexcept>

namespace {

// About one float in every 32 bytes of a bank's text: a small bank does not
// pay for clearing a table made for a large one.
constexpr size_t TEXT_PER_FLOAT = 32;

unsigned floatTableBits(size_t expected, unsigned fewest, unsigned most) {
  unsigned bits = fewest;
  while (bits < most && (size_t{1} << bits) < expected / TEXT_PER_FLOAT)
    ++bits;
  return bits;
}

} // namespace

BankText::BankText(std::string& text, size_t expected)
    : m_text(text), m_floatShift(32 - floatTableBits(expected, FEWEST_FLOAT_BITS, MOST_FLOAT_BITS)),
      m_floats(size_t{1} << (32 - m_floatShift)) {
  // Resizing writes only the room the string has not had before.
  m_text.resize(std::max(m_text.size(), expected));
}

BankText::~BankText() { m_text.resize(m_used); }

void BankText::grow(size_t bytes) { m_text.resize(std::max(2 * m_text.size(), m_used + bytes)); }

BankText::FloatText& BankText::keep(size_t place, float value) {
  const std::string text = numtext::exactFloat(value);
  FloatText& kept = m_floats[place];
  // Nine digits, sign, point and exponent at the most.
  if (text.size() > sizeof kept.text)
    throw std::length_error("float text too long: " + text);
  // The float kept first so far moves to the second place.
  m_floats[place + 1] = kept;
  std::memcpy(&kept.bits, &value, sizeof kept.bits);
  kept.length = static_cast<uint8_t>(text.size());
  std::memcpy(kept.text, text.data(), text.size());
  return kept;
}
