#pragma once

#include <string>

// One value of the bank file as read, converted on demand.
class PolyType {
public:
  explicit PolyType(std::string text = std::string());

  explicit operator std::string() const { return m_text; }
  // The leading decimal number of the text, "C" conversions; 0 when there is
  // none. Never fails.
  explicit operator double() const;

  const std::string& text() const { return m_text; }

private:
  std::string m_text;
};
