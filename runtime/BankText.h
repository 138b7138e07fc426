#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The text of a bank file being written: one buffer that grows as needed,
// numbers formatted straight into it, and each distinct float's text made
// once (a bank repeats its bounds and many values in every snapshot).
class BankText {
public:
  // expected: about how many bytes the text will take.
  explicit BankText(size_t expected);

  BankText& operator<<(std::string_view text);
  BankText& operator<<(char c);
  // Signed decimal.
  BankText& integer(long long value);
  // numtext::exactFloat(value).
  BankText& real(float value);

  // The text written.
  std::string text() const { return std::string(m_text.get(), m_used); }

private:
  char* room(size_t bytes);

  struct FloatText {
    uint32_t bits = 0;
    uint8_t length = 0; // 0: nothing kept here yet
    char text[16];
  };

  std::unique_ptr<char[]> m_text; // not filled in beyond m_used
  size_t m_size = 0;
  size_t m_used = 0;
  std::vector<FloatText> m_floats; // by a hash of the float's bits
};
