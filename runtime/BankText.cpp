#include "BankText.h"

#include "NumberText.h"

#include <algorithm>
#include <stdexcept>

BankText::BankText(std::string& text, size_t expected)
    : m_text(text), m_floats(1u << FLOAT_TEXT_BITS) {
  // Resizing writes only the room the string has not had before.
  m_text.resize(std::max(m_text.size(), expected));
}

BankText::~BankText() { m_text.resize(m_used); }

void BankText::grow(size_t bytes) { m_text.resize(std::max(2 * m_text.size(), m_used + bytes)); }

void BankText::keep(FloatText& kept, float value) {
  const std::string text = numtext::exactFloat(value);
  // Nine digits, sign, point and exponent at the most.
  if (text.size() > sizeof kept.text)
    throw std::length_error("float text too long: " + text);
  std::memcpy(&kept.bits, &value, sizeof kept.bits);
  kept.length = static_cast<uint8_t>(text.size());
  std::memcpy(kept.text, text.data(), text.size());
}
