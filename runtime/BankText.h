#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The text of a bank file being written into the caller's string, whose room
// it reuses and grows as needed; numbers are formatted straight into it, and
// each distinct float's text is made once (a bank repeats its bounds and many
// values in every snapshot).
//
// Many pieces are written at once on a plain pointer: reserve() room for at
// most their size, write them with the put functions, then commit() the
// pointer past the last one. Only growing the buffer and formatting a float
// not seen yet are calls.
class BankText {
public:
  // Room a put function needs beyond what it writes: any integer or float.
  static constexpr size_t NUMBER_ROOM = 24;

  // expected: about how many bytes the text will take.
  BankText(std::string& text, size_t expected);
  // Cuts text to what was committed.
  ~BankText();
  BankText(const BankText&) = delete;
  BankText& operator=(const BankText&) = delete;

  // Where at most most bytes may be written.
  char* reserve(size_t most) {
    if (m_used + most > m_text.size())
      grow(most);
    return &m_text[m_used];
  }
  // Takes what was written up to end since the last reserve().
  void commit(const char* end) { m_used = static_cast<size_t>(end - m_text.data()); }

  static char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }
  // Signed decimal.
  static char* putInteger(char* at, long long value) {
    if (value >= 0 && value < 100) {
      if (value >= 10)
        *at++ = static_cast<char>('0' + value / 10);
      *at++ = static_cast<char>('0' + value % 10);
      return at;
    }
    return std::to_chars(at, at + NUMBER_ROOM, value).ptr;
  }
  // numtext::exactFloat(value).
  char* putReal(char* at, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Two places for each float, side by side, named by its hash.
    const size_t place = ((bits * 2654435761u) >> m_floatShift) & ~size_t{1};
    const FloatText* kept = &m_floats[place];
    if (kept->length == 0 || kept->bits != bits) {
      kept = &m_floats[place + 1];
      if (kept->length == 0 || kept->bits != bits)
        kept = &keep(place, value);
    }
    // The whole slot at once: what lies beyond the text is written over next.
    std::memcpy(at, kept->text, sizeof kept->text);
    return at + kept->length;
  }

  // Where text already written lies, to be written again.
  struct Piece {
    size_t offset = 0;
    size_t length = 0;
  };
  Piece piece(const char* from, const char* to) const {
    return Piece{static_cast<size_t>(from - m_text.data()), static_cast<size_t>(to - from)};
  }
  char* putAgain(char* at, Piece piece) const {
    std::memcpy(at, m_text.data() + piece.offset, piece.length);
    return at + piece.length;
  }
  // Pieces the writer keeps for the length of the text, by its own index.
  std::vector<Piece>& pieces() { return m_pieces; }

  // One piece each.
  BankText& operator<<(std::string_view text) {
    commit(put(reserve(text.size()), text));
    return *this;
  }
  BankText& integer(long long value) {
    commit(putInteger(reserve(NUMBER_ROOM), value));
    return *this;
  }

private:
  // Kept float texts: 2^6 to 2^14, by the size of the text.
  static constexpr unsigned FEWEST_FLOAT_BITS = 6;
  static constexpr unsigned MOST_FLOAT_BITS = 14;

  struct FloatText {
    uint32_t bits = 0;
    uint8_t length = 0; // 0: nothing kept here yet
    char text[16] = {};
  };
  static_assert(sizeof(FloatText::text) <= NUMBER_ROOM);

  void grow(size_t bytes);
  // Makes value's text and keeps it in the first of its two places.
  FloatText& keep(size_t place, float value);

  std::string& m_text; // its size is the room; only m_used bytes are written
  size_t m_used = 0;
  unsigned m_floatShift;           // 32 minus the bits of the table's size
  std::vector<FloatText> m_floats; // by a hash of the float's bits
  std::vector<Piece> m_pieces;     // see pieces()
};
