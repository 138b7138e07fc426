#pragma once

#include <antlr/CharScanner.hpp>
#include <antlr/InputBuffer.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// The lexer's input over one text held in memory: lookahead and marks are
// positions in the text, nothing is copied per character.
class TextInputBuffer : public antlr::InputBuffer {
public:
  explicit TextInputBuffer(std::string document) : text(std::move(document)) {}

  void reset() override {
    InputBuffer::reset();
    position = 0;
  }
  void consume() override { ++position; }
  void fill(unsigned int) override {}
  int getChar() override { return LA(1); }
  int LA(unsigned int i) override {
    const std::size_t at = position + i - 1;
    return at < text.size() ? static_cast<unsigned char>(text[at]) : antlr::CharScanner::EOF_CHAR;
  }
  unsigned int mark() override {
    ++nMarkers;
    return static_cast<unsigned int>(position);
  }
  void rewind(unsigned int marker) override {
    position = marker;
    --nMarkers;
  }
  unsigned int entries() const override {
    return static_cast<unsigned int>(text.size() - position);
  }

  // The text not consumed yet, and consuming count characters of it at once.
  std::string_view unread() const { return std::string_view(text).substr(position); }
  void skip(std::size_t count) { position += count; }

private:
  std::string text;
  std::size_t position = 0;
};
