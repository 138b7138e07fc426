/*
 * Checks how BasicParser reads INI-like text. It covers which section, key and value each line
 * yields, and the line that position() reports for a key. It also covers how a missed lookup names
 * its section and key, how valArray splits a value, how trim strips text, and how PolyType turns
 * text into a number. Every text goes through banktest::parse, which writes it to a real file
 * first, so the parser always reads from a file. Most cases are table rows, and each row's `what`
 * becomes its gtest case name through banktest::testName.
 */
#include "BasicParser.h"
#include "BankTestSupport.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using banktest::parse;

namespace {

// One row: the file text, the section and key to look up, the value expected from text(), and the
// 1-based line that position() must report.
struct Lookup {
  const char* what;
  const char* file;
  const char* section;
  const char* key;
  const char* value;
  int line;
};

class BasicParserLookups : public testing::TestWithParam<Lookup> {};

TEST_P(BasicParserLookups, FindsValueAndLine) {
  const Lookup& row = GetParam();
  const BasicParser parser = parse(row.file);
  EXPECT_EQ(parser.val(row.section, row.key).text(), row.value);
  EXPECT_EQ(parser.position(row.section, row.key), row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BasicParserLookups,
    testing::Values(
        Lookup{"plain heading", "[Bank]\nkey=value\n", "Bank", "key", "value", 2},
        Lookup{"blanks in heading", "[ Bank ]\nkey=value\n", "Bank", "key", "value", 2},
        Lookup{"heading without bracket", "[Bank\nkey=value\n", "Bank", "key", "value", 2},
        Lookup{"text after bracket", "[Bank] tail\nkey=value\n", "Bank", "key", "value", 2},
        Lookup{"blanks around equals", "[s]\nkey = value\n", "s", "key", "value", 2},
        Lookup{"two blanks", "[s]\nkey  =  value\n", "s", "key", "value", 2},
        Lookup{"tab and blanks", "[s]\n\tkey\t=\t value \n", "s", "key", "value", 2},
        Lookup{"second equals in value", "[s]\nx = a = b\n", "s", "x", "a = b", 2},
        Lookup{"no equals", "[s]\n  lonely  \n", "s", "lonely", "lonely", 2},
        Lookup{"blank line", "[s]\n   \n", "s", "", "", 2},
        Lookup{"blank before hash", "[s]\n #key = 1\n", "s", "#key", "1", 2},
        Lookup{"blank before semicolon", "[s]\n ;key = 1\n", "s", ";key", "1", 2},
        Lookup{"key set twice", "[s]\nk = 1\nk = 2\n", "s", "k", "2", 3},
        Lookup{"before any section", "k = 1\n[s]\n", "", "k", "1", 1},
        Lookup{"last line without newline", "[s]\nk = 1", "s", "k", "1", 2},
        Lookup{"CRLF key line", "[s]\r\nk = v\r\n", "s", "k", "v", 2},
        Lookup{"CRLF heading", "[ Bank ]\r\nk = v\r\n", "Bank", "k", "v", 2},
        Lookup{"CRLF comment", "#c\r\n;c\r\n[s]\r\nk = v\r\n", "s", "k", "v", 4},
        Lookup{"counts comments and empty lines", "# made by hand\n\n[Bank]\nDataSignature = 1\n",
               "Bank", "DataSignature", "1", 4},
        Lookup{"same key in other section", "[a]\nk = 1\n[b]\nk = 2\n", "a", "k", "1", 2},
        Lookup{"utf-8 text", "[s]\nName = Grüße\n", "s", "Name", "Grüße", 2}),
    [](const auto& row) { return banktest::testName(row.param.what); });

// Only a # or ; in the very first column marks a comment, so neither the key with its sign nor the
// key without it exists afterwards.
TEST(BasicParser, CommentLinesAreSkipped) {
  const BasicParser parser = parse("[s]\n#k = 1\n;j = 2\n");
  EXPECT_THROW(parser.val("s", "#k"), std::runtime_error);
  EXPECT_THROW(parser.val("s", "k"), std::runtime_error);
  EXPECT_THROW(parser.val("s", ";j"), std::runtime_error);
}

// position picks whether position() or val() is called; message is the exact what() text expected.
struct Missing {
  const char* what;
  bool position;
  const char* section;
  const char* key;
  const char* message;
};

class BasicParserMissing : public testing::TestWithParam<Missing> {};

TEST_P(BasicParserMissing, NamesSectionAndKey) {
  // A missing section and a missing key give the same message form, and position() adds the word
  // "position" before "not found".
  const BasicParser parser = parse("[Snapshot1]\nName = Default\n");
  const Missing& row = GetParam();
  try {
    if (row.position)
      parser.position(row.section, row.key);
    else
      parser.val(row.section, row.key);
    // Reached only if the lookup returned; the catch takes only runtime_error, so any other
    // exception escapes and fails the test.
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), row.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, BasicParserMissing,
                         testing::Values(Missing{"section", false, "Snapshot3", "Name",
                                                 "\"Snapshot3\" or \"Name\" not found"},
                                         Missing{"key", false, "Snapshot1", "Signature",
                                                 "\"Snapshot1\" or \"Signature\" not found"},
                                         Missing{"position", true, "Snapshot3", "Name",
                                                 "\"Snapshot3\" or \"Name\" position not found"},
                                         Missing{"bank", false, "Bank", "DataSignature",
                                                 "\"Bank\" or \"DataSignature\" not found"}));

TEST(BasicParser, MissingFileIsAnInvalidStream) {
  try {
    // The folder is fresh and the file is never created, so the constructor must throw before any
    // parsing.
    BasicParser parser(makeTempDir("bank") + "/absent.txt");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid stream specified");
  }
}

struct Split {
  const char* value;
  std::vector<std::string> parts;
};

class BasicParserValArray : public testing::TestWithParam<Split> {};

// valArray must hand back the very vector it was given, which is checked by address, and each
// piece is compared as text.
TEST_P(BasicParserValArray, SplitsAtSeparator) {
  const BasicParser parser = parse(std::string("[s]\nRange = ") + GetParam().value + "\n");
  std::vector<PolyType> list;
  const auto& result = parser.valArray("s", "Range", list, ':');
  EXPECT_EQ(&result, &list);
  std::vector<std::string> texts;
  for (const PolyType& part : list)
    texts.push_back(part.text());
  EXPECT_EQ(texts, GetParam().parts);
}

// Pieces are trimmed, so "0 : 1" gives "0" and "1". Empty pieces before or between separators are
// kept ("0::1" gives three pieces). An empty piece after the last separator is dropped ("0 :"
// gives one piece), and an empty value gives none.
INSTANTIATE_TEST_SUITE_P(Parts, BasicParserValArray,
                         testing::Values(Split{"0 : 1", {"0", "1"}}, Split{": 1", {"", "1"}},
                                         Split{"0 :", {"0"}}, Split{"", {}},
                                         Split{"1 : 2 : 3", {"1", "2", "3"}},
                                         Split{"0::1", {"0", "", "1"}}, Split{"5", {"5"}}));

// The list starts with one item and ends with three: the old "x", then "0" and "1".
TEST(BasicParser, ValArrayAppendsWithoutClearing) {
  const BasicParser parser = parse("[s]\nRange = 0 : 1\n");
  std::vector<PolyType> list{PolyType("x")};
  parser.valArray("s", "Range", list, ':');
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].text(), "x");
}

// Any character of the set is removed at both ends only; inner blanks stay, and text made only of
// set characters becomes empty.
TEST(BasicParser, TrimStripsGivenCharactersAtBothEnds) {
  EXPECT_EQ(BasicParser::trim(" \t a b \r\n", " \t\r\n"), "a b");
  EXPECT_EQ(BasicParser::trim("xxaxx", "x"), "a");
  EXPECT_EQ(BasicParser::trim("   ", " "), "");
}

struct Conversion {
  const char* text;
  double number;
};

class PolyTypeNumbers : public testing::TestWithParam<Conversion> {};

TEST_P(PolyTypeNumbers, ReadsLeadingNumber) {
  EXPECT_EQ(static_cast<double>(PolyType(GetParam().text)), GetParam().number);
}

// The same texts must give the same numbers while a CommaLocale is in scope.
TEST_P(PolyTypeNumbers, ReadsTheSameUnderCommaLocale) {
  const CommaLocale comma;
  EXPECT_EQ(static_cast<double>(PolyType(GetParam().text)), GetParam().number);
}

// Only a leading number is read. "12abc" gives 12, "3,5" stops at the comma and gives 3, and
// "0x10" stops at the x and gives 0. Text with no leading number, such as "abc", "-" or "--1",
// gives 0. "1e-400" underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, PolyTypeNumbers,
    testing::Values(Conversion{"12abc", 12}, Conversion{"abc", 0}, Conversion{"3.5", 3.5},
                    Conversion{"1e3", 1000}, Conversion{"", 0}, Conversion{"  -2.25", -2.25},
                    Conversion{"+7", 7}, Conversion{".5", 0.5}, Conversion{"3,5", 3},
                    Conversion{"1e+06", 1e6}, Conversion{"1.23457e+06", 1.23457e6},
                    Conversion{"4294967295", 4294967295.0}, Conversion{"-", 0},
                    Conversion{"--1", 0}, Conversion{"1e-400", 0}, Conversion{"0x10", 0}));

// Exponents too large give HUGE_VAL with the sign of the text, and exponents too small give 0.
TEST(PolyType, OverflowReadsAsInfinity) {
  EXPECT_EQ(static_cast<double>(PolyType("1e400")), HUGE_VAL);
  EXPECT_EQ(static_cast<double>(PolyType("-1e999999999999")), -HUGE_VAL);
  EXPECT_EQ(static_cast<double>(PolyType("0.0001e-999999999999")), 0.0);
  // Exponents at the ends of the 64-bit range.
  EXPECT_EQ(static_cast<double>(PolyType("12e9223372036854775807")), HUGE_VAL);
  EXPECT_EQ(static_cast<double>(PolyType("-12e9223372036854775807")), -HUGE_VAL);
  EXPECT_EQ(static_cast<double>(PolyType("0.01e-9223372036854775808")), 0.0);
  EXPECT_EQ(static_cast<double>(PolyType("120e-9223372036854775808")), 0.0);
  EXPECT_EQ(static_cast<double>(PolyType("0.01e9223372036854775807")), HUGE_VAL);
  // Converting to string returns the text exactly as read.
  EXPECT_EQ(static_cast<std::string>(PolyType("kept as read")), "kept as read");
}

} // namespace
