/*
 * Checks TextOfBytes, which turns raw bytes into toolkit text and reports through BytesRead
 * whether it read them as Latin-1 and whether it put in replacement characters. Each BytesCase row
 * gives the input bytes, the expected code points and both flags. The test compares all three,
 * then checks that the text survives a trip through its own UTF-8 form.
 */
#include "TextOfBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

// Expected text is held as char32_t code points and built into a wxString one wxUniChar at a time,
// so a row can name any code point directly.
struct BytesCase {
  const char* name;
  std::string bytes;
  std::u32string text;
  bool latin1;
  bool replaced;
};

// Lets gtest print only the row's name for a failing case instead of its raw bytes.
void PrintTo(const BytesCase& row, std::ostream* out) { *out << row.name; }

class BytesAsText : public testing::TestWithParam<BytesCase> {};

// UTF-8 where the bytes are UTF-8, else Latin-1; what the toolkit's UTF-8
// takes past U+10FFFF is U+FFFD, and the text always has a UTF-8 form.
TEST_P(BytesAsText, AreUtf8ElseLatin1AndNeverBeyondUnicode) {
  BytesRead read;
  const wxString text = TextOfBytes(GetParam().bytes, &read);
  wxString expected;
  for (const char32_t c : GetParam().text)
    expected += wxUniChar(static_cast<wxUint32>(c));
  EXPECT_EQ(text, expected);
  EXPECT_EQ(read.latin1, GetParam().latin1);
  EXPECT_EQ(read.replaced, GetParam().replaced);
  // The round trip fails if the text holds a code point with no UTF-8 form.
  const wxScopedCharBuffer utf8 = text.utf8_str();
  EXPECT_EQ(wxString::FromUTF8(utf8.data(), utf8.length()), text);
}

INSTANTIATE_TEST_SUITE_P(Rows, BytesAsText,
                         testing::Values(BytesCase{"Empty", "", U"", false, false},
                                         BytesCase{"Ascii", "Soft", U"Soft", false, false},
                                         BytesCase{"Utf8", "Caf\xc3\xa9 \xe6\x97\xa5",
                                                   U"Caf\u00e9 \u65e5", false, false},
                                         BytesCase{"Nul", "a\0b"s, U"a\0b"s, false, false},
                                         BytesCase{"Latin1", "Caf\xe9", U"Caf\u00e9", true, false},
                                         BytesCase{"BeyondUnicode",
                                                   "So\xf4\x90\x80\x80"
                                                   "ft",
                                                   U"So\ufffdft", false, true},
                                         BytesCase{"LastCodePoint", "\xf4\x8f\xbf\xbf",
                                                   U"\U0010FFFF", false, false}));

} // namespace
