#include "BankText.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
constexpr int FLOAT_TEXT_BITS = 12; // 4096 kept float texts
}

BankText::BankText(size_t expected)
    : m_text(new char[expected]), m_size(expected), m_floats(1u << FLOAT_TEXT_BITS) {}

char* BankText::room(size_t bytes) {
  if (m_used + bytes > m_size) {
    const size_t size = std::max(2 * m_size, m_used + bytes);
    std::unique_ptr<char[]> larger(new char[size]);
    std::memcpy(larger.get(), m_text.get(), m_used);
    m_text = std::move(larger);
    m_size = size;
  }
  return m_text.get() + m_used;
}

BankText& BankText::operator<<(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  m_used += text.size();
  return *this;
}

BankText& BankText::operator<<(char c) {
  *room(1) = c;
  ++m_used;
  return *this;
}

BankText& BankText::integer(long long value) {
  constexpr size_t MOST = 20; // digits and sign of any long long
  char* at = room(MOST);
  m_used += static_cast<size_t>(std::to_chars(at, at + MOST, value).ptr - at);
  return *this;
}

BankText& BankText::real(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  FloatText& kept = m_floats[(bits * 2654435761u) >> (32 - FLOAT_TEXT_BITS)];
  if (kept.length == 0 || kept.bits != bits) {
    const std::string text = numtext::exactFloat(value);
    if (text.size() > sizeof kept.text)
      return *this << text;
    kept.bits = bits;
    kept.length = static_cast<uint8_t>(text.size());
    std::memcpy(kept.text, text.data(), text.size());
  }
  return *this << std::string_view(kept.text, kept.length);
}
