/*
 * Pins the parser's token vocabulary in one table. Each row holds a type, its symbolic name, its
 * display text, its generated constant and whether it is a keyword. The tests check four things
 * against the table: the parser's name table and constants, the generated vocabulary file read
 * from disk, the lexer's keyword recognition, and three of the parser's precomputed token sets.
 * Rows are indexed by type, so their order matters to every test.
 */
#include "TextCompiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using T = VorlaControlParserTokenTypes;

struct TokenRow {
  int type;
  const char* name;    // nullptr for the runtime's unnamed types 0 and 2
  const char* display; // the entry of tokenNames
  int constant;        // the generated constant, -1 where there is none
  // True for the word tokens the lexer produces from their plain text; their display is that text
  // in double quotes.
  bool keyword;
};

// Rows stay in type order, because the tests index the table by type and the keyword test expects
// the keywords in this order.
const TokenRow vocabulary[] = {
    {0, nullptr, "<0>", -1, false},
    {1, "EOF", "EOF", antlr::Token::EOF_TYPE, false},
    {2, nullptr, "<2>", -1, false},
    {3, "NULL_TREE_LOOKAHEAD", "NULL_TREE_LOOKAHEAD", T::NULL_TREE_LOOKAHEAD, false},
    {4, "LITERAL_mastergui", "\"mastergui\"", T::LITERAL_mastergui, true},
    {5, "LITERAL_datatable", "\"datatable\"", T::LITERAL_datatable, true},
    {6, "LCURLY", "'{'", T::LCURLY, false},
    {7, "RCURLY", "'}'", T::RCURLY, false},
    {8, "LITERAL_signature", "\"signature\"", T::LITERAL_signature, true},
    {9, "ASSIGN", "=", T::ASSIGN, false},
    {10, "NATURAL", "natural number", T::NATURAL, false},
    {11, "SEMI", "';'", T::SEMI, false},
    {12, "LITERAL_user1", "\"user1\"", T::LITERAL_user1, true},
    {13, "LITERAL_user2", "\"user2\"", T::LITERAL_user2, true},
    {14, "LITERAL_user3", "\"user3\"", T::LITERAL_user3, true},
    {15, "LITERAL_real", "\"real\"", T::LITERAL_real, true},
    {16, "ID", "an identifier", T::ID, false},
    {17, "LITERAL_mskip", "\"mskip\"", T::LITERAL_mskip, true},
    {18, "LITERAL_vector", "\"vector\"", T::LITERAL_vector, true},
    {19, "LITERAL_int", "\"int\"", T::LITERAL_int, true},
    {20, "LITERAL_channel", "\"channel\"", T::LITERAL_channel, true},
    {21, "LSQUARE", "'['", T::LSQUARE, false},
    {22, "COLON", "':'", T::COLON, false},
    {23, "RSQUARE", "']'", T::RSQUARE, false},
    {24, "MINUS", "-", T::MINUS, false},
    {25, "PERIOD", "'.'", T::PERIOD, false},
    {26, "LITERAL_step", "\"step\"", T::LITERAL_step, true},
    {27, "LITERAL_window", "\"window\"", T::LITERAL_window, true},
    {28, "STRING_LITERAL", "STRING_LITERAL", T::STRING_LITERAL, false},
    {29, "LITERAL_page", "\"page\"", T::LITERAL_page, true},
    {30, "LITERAL_hframe", "\"hframe\"", T::LITERAL_hframe, true},
    {31, "LITERAL_vframe", "\"vframe\"", T::LITERAL_vframe, true},
    {32, "LITERAL_expand", "\"expand\"", T::LITERAL_expand, true},
    {33, "LITERAL_stretch", "\"stretch\"", T::LITERAL_stretch, true},
    {34, "LITERAL_center", "\"center\"", T::LITERAL_center, true},
    {35, "LITERAL_left", "\"left\"", T::LITERAL_left, true},
    {36, "LITERAL_right", "\"right\"", T::LITERAL_right, true},
    {37, "LITERAL_vslider", "\"vslider\"", T::LITERAL_vslider, true},
    {38, "LITERAL_hslider", "\"hslider\"", T::LITERAL_hslider, true},
    {39, "LITERAL_id", "\"id\"", T::LITERAL_id, true},
    {40, "LITERAL_button", "\"button\"", T::LITERAL_button, true},
    {41, "LITERAL_text", "\"text\"", T::LITERAL_text, true},
    {42, "LITERAL_combo", "\"combo\"", T::LITERAL_combo, true},
    {43, "LITERAL_keyboard", "\"keyboard\"", T::LITERAL_keyboard, true},
    {44, "LITERAL_base", "\"base\"", T::LITERAL_base, true},
    {45, "LITERAL_notes", "\"notes\"", T::LITERAL_notes, true},
    {46, "LITERAL_breakpoints", "\"breakpoints\"", T::LITERAL_breakpoints, true},
    {47, "LITERAL_refresh", "\"refresh\"", T::LITERAL_refresh, true},
    {48, "LITERAL_envelope", "\"envelope\"", T::LITERAL_envelope, true},
    {49, "COMMA", "','", T::COMMA, false},
    {50, "LITERAL_while", "\"while\"", T::LITERAL_while, true},
    {51, "LPAREN", "'('", T::LPAREN, false},
    {52, "RPAREN", "')'", T::RPAREN, false},
    {53, "LITERAL_if", "\"if\"", T::LITERAL_if, true},
    {54, "LESSTHAN", "<", T::LESSTHAN, false},
    {55, "GREATERTHAN", ">", T::GREATERTHAN, false},
    {56, "EQUALTO", "==", T::EQUALTO, false},
    {57, "LESSEQUALTHAN", "<=", T::LESSEQUALTHAN, false},
    {58, "GREATEREQUALTHAN", ">=", T::GREATEREQUALTHAN, false},
    {59, "DIFFERENTTO", "!=", T::DIFFERENTTO, false},
    {60, "PLUS", "+", T::PLUS, false},
    {61, "TIMES", "*", T::TIMES, false},
    {62, "DIVIDE", "/", T::DIVIDE, false},
    {63, "LITERAL_sin", "\"sin\"", T::LITERAL_sin, true},
    {64, "LITERAL_cos", "\"cos\"", T::LITERAL_cos, true},
    {65, "LITERAL_tan", "\"tan\"", T::LITERAL_tan, true},
    {66, "LITERAL_sqrt", "\"sqrt\"", T::LITERAL_sqrt, true},
    {67, "WS_", "WS_", T::WS_, false},
    {68, "SL_COMMENT", "SL_COMMENT", T::SL_COMMENT, false},
    {69, "MODULUS", "%", T::MODULUS, false},
    {70, "AT_CHAR", "@", T::AT_CHAR, false},
    {71, "CHAR_LITERAL", "CHAR_LITERAL", T::CHAR_LITERAL, false},
    {72, "ESC", "ESC", T::ESC, false},
    {73, "DIGIT", "digit", T::DIGIT, false},
};

// Row i must hold type i, for all 74 types.
TEST(Vocabulary, TableHasEveryTypeInOrder) {
  ASSERT_EQ(std::size(vocabulary), 74u);
  for (int type = 0; type < 74; ++type)
    EXPECT_EQ(vocabulary[type].type, type);
}

// Each display must match both getTokenName and the name array, and each generated constant must
// equal its row's type. The array ends with a null entry after the 74th name.
TEST(Vocabulary, ParserNamesAndConstantsFollowTheTable) {
  TextCompiler compiler("");
  const VorlaControlParser& parser = compiler.parser();
  ASSERT_EQ(parser.getNumTokens(), 74);
  for (const TokenRow& row : vocabulary) {
    SCOPED_TRACE(row.type);
    ASSERT_NE(parser.getTokenName(row.type), nullptr);
    EXPECT_STREQ(parser.getTokenName(row.type), row.display);
    EXPECT_STREQ(parser.getTokenNames()[row.type], row.display);
    if (row.constant != -1) {
      EXPECT_EQ(row.constant, row.type);
    }
  }
  EXPECT_EQ(parser.getTokenNames()[74], nullptr);
}

// Any type outside 0 to 73, negative ones included, has no name.
TEST(Vocabulary, TokenNamesOutsideTheTableAreNull) {
  TextCompiler compiler("");
  const VorlaControlParser& parser = compiler.parser();
  EXPECT_STREQ(parser.getTokenName(16), "an identifier");
  EXPECT_STREQ(parser.getTokenName(1), "EOF");
  EXPECT_EQ(parser.getTokenName(74), nullptr);
  EXPECT_EQ(parser.getTokenName(100), nullptr);
  EXPECT_EQ(parser.getTokenName(-1), nullptr);
  EXPECT_EQ(parser.getTokenName(-1000), nullptr);
}

// One line of the generated vocabulary file: NAME=N, NAME("display")=N or
// NAME="keyword"=N.
struct VocabularyLine {
  std::string name;
  std::string display;
};

// The path comes from VORLA_TOKEN_TYPES_FILE. A missing file is reported through EXPECT and leaves
// an empty map, which the caller's size check then fails. Lines starting "//" and lines without
// '=' are skipped.
std::map<int, VocabularyLine> readVocabularyFile() {
  std::ifstream file(VORLA_TOKEN_TYPES_FILE);
  EXPECT_TRUE(file.is_open()) << VORLA_TOKEN_TYPES_FILE;
  std::map<int, VocabularyLine> lines;
  std::string line;
  while (std::getline(file, line)) {
    // The last '=' precedes the number, so the '=' inside NAME="keyword"=N stays in the head.
    const auto equals = line.rfind('=');
    if (line.rfind("//", 0) == 0 || equals == std::string::npos)
      continue;
    const int type = std::stoi(line.substr(equals + 1));
    std::string head = line.substr(0, equals);
    VocabularyLine entry;
    if (const auto paren = head.find("(\""); paren != std::string::npos) {
      entry.name = head.substr(0, paren);
      // For NATURAL("natural number"), the name ends at the opening paren-quote, and the display
      // drops it along with the closing quote-paren.
      entry.display = head.substr(paren + 2, head.size() - paren - 4);
    } else if (const auto assign = head.find("=\""); assign != std::string::npos) {
      entry.name = head.substr(0, assign);
      // The display keeps its quotes, as the table's keyword rows do.
      entry.display = head.substr(assign + 1);
    } else {
      // A plain NAME=N line uses the name as its display.
      entry.name = head;
      entry.display = head;
    }
    lines[type] = entry;
  }
  return lines;
}

TEST(Vocabulary, GeneratedVocabularyFileFollowsTheTable) {
  const std::map<int, VocabularyLine> lines = readVocabularyFile();
  ASSERT_EQ(lines.size(), 70u); // types 4 to 73
  for (const TokenRow& row : vocabulary) {
    // Types 0 to 3 do not appear in the file.
    if (row.type < 4)
      continue;
    SCOPED_TRACE(row.type);
    ASSERT_EQ(lines.count(row.type), 1u);
    EXPECT_EQ(lines.at(row.type).name, row.name);
    EXPECT_EQ(lines.at(row.type).display, row.display);
  }
}

// Builds one text of all 39 keywords, quotes stripped and spaces between them. The lexer, with
// case-sensitive literals, must return each keyword's type in table order and then the end of
// input.
TEST(Vocabulary, ThirtyNineCaseSensitiveKeywords) {
  std::string text;
  std::vector<int> keywordTypes;
  for (const TokenRow& row : vocabulary) {
    if (!row.keyword)
      continue;
    const std::string display = row.display;
    text += display.substr(1, display.size() - 2) + " ";
    keywordTypes.push_back(row.type);
  }
  ASSERT_EQ(keywordTypes.size(), 39u);

  TextCompiler compiler(text);
  EXPECT_TRUE(compiler.lexer().getCaseSensitiveLiterals());
  for (const int type : keywordTypes)
    EXPECT_EQ(compiler.lexer().nextToken()->getType(), type);
  EXPECT_EQ(compiler.lexer().nextToken()->getType(), antlr::Token::EOF_TYPE);
}

// Only types below 128 are probed.
std::set<int> members(const antlr::BitSet& set) {
  std::set<int> result;
  for (unsigned type = 0; type < 128; ++type)
    if (set.member(type))
      result.insert(static_cast<int>(type));
  return result;
}

// Per the table, types 8, 12, 13 and 14 are signature, user1, user2 and user3.
TEST(Vocabulary, ModifierSetHoldsTheFourModifierKeywords) {
  EXPECT_EQ(members(VorlaControlParser::_tokenSet_0), (std::set<int>{8, 12, 13, 14}));
}

// The tokens that may follow a name inside an expression, end of input included.
TEST(Vocabulary, FactorFollowSetHoldsTheTokensThatMayEndAName) {
  EXPECT_EQ(members(VorlaControlParser::_tokenSet_2),
            (std::set<int>{antlr::Token::EOF_TYPE, T::SEMI, T::RSQUARE, T::MINUS, T::RPAREN,
                           T::LESSTHAN, T::GREATERTHAN, T::EQUALTO, T::LESSEQUALTHAN,
                           T::GREATEREQUALTHAN, T::DIFFERENTTO, T::PLUS, T::TIMES, T::DIVIDE}));
}

// The seven control keywords, from vslider to envelope, and no other type.
TEST(Vocabulary, ControlSetHoldsTheSevenControlKeywords) {
  EXPECT_EQ(
      members(VorlaControlParser::_tokenSet_1),
      (std::set<int>{T::LITERAL_vslider, T::LITERAL_hslider, T::LITERAL_button, T::LITERAL_text,
                     T::LITERAL_combo, T::LITERAL_keyboard, T::LITERAL_envelope}));
}

} // namespace
