/*
 * Maps a word to its keyword token type with a length test, a switch on the first letter, and a
 * linear search of that letter's few spellings. Most identifiers are turned away after one length
 * test and one character comparison, and a word matching no spelling gives 0.
 */
#include "Keyword.h"

#include "VorlaControlParserTokenTypes.hpp"

#include <cstddef>

namespace keyword {

namespace {

using Types = VorlaControlParserTokenTypes;

// One spelling and its token type; each brace list passed to find becomes a temporary array of
// these for that call.
struct Entry {
  std::string_view text;
  int type;
};

// The type of the entry spelled text, else 0.
template <std::size_t N> int find(std::string_view text, const Entry (&entries)[N]) {
  // Each letter's list holds at most five entries, so this stays a handful of string comparisons;
  // the first exact match wins.
  for (const Entry& entry : entries)
    if (text == entry.text)
      return entry.type;
  return 0;
}

} // namespace

int tokenType(std::string_view text) {
  // Keywords run from 2 characters ("id", "if") to 11 ("breakpoints"), so a 12-letter identifier
  // returns 0 here without reaching the switch.
  if (text.size() < 2 || text.size() > 11)
    return 0;
  switch (text[0]) {
  case 'b':
    return find(text, {{"button", Types::LITERAL_button},
                       {"base", Types::LITERAL_base},
                       {"breakpoints", Types::LITERAL_breakpoints}});
  case 'c':
    return find(text, {{"channel", Types::LITERAL_channel},
                       {"center", Types::LITERAL_center},
                       {"combo", Types::LITERAL_combo},
                       {"cos", Types::LITERAL_cos}});
  case 'd':
    return find(text, {{"datatable", Types::LITERAL_datatable}});
  case 'e':
    return find(text, {{"expand", Types::LITERAL_expand}, {"envelope", Types::LITERAL_envelope}});
  case 'h':
    return find(text, {{"hframe", Types::LITERAL_hframe}, {"hslider", Types::LITERAL_hslider}});
  case 'i':
    return find(
        text, {{"int", Types::LITERAL_int}, {"id", Types::LITERAL_id}, {"if", Types::LITERAL_if}});
  case 'k':
    return find(text, {{"keyboard", Types::LITERAL_keyboard}});
  case 'l':
    return find(text, {{"left", Types::LITERAL_left}});
  case 'm':
    return find(text, {{"mastergui", Types::LITERAL_mastergui}, {"mskip", Types::LITERAL_mskip}});
  case 'n':
    return find(text, {{"notes", Types::LITERAL_notes}});
  case 'p':
    return find(text, {{"page", Types::LITERAL_page}});
  case 'r':
    return find(text, {{"real", Types::LITERAL_real},
                       {"right", Types::LITERAL_right},
                       {"refresh", Types::LITERAL_refresh}});
  case 's':
    return find(text, {{"signature", Types::LITERAL_signature},
                       {"step", Types::LITERAL_step},
                       {"stretch", Types::LITERAL_stretch},
                       {"sin", Types::LITERAL_sin},
                       {"sqrt", Types::LITERAL_sqrt}});
  case 't':
    return find(text, {{"text", Types::LITERAL_text}, {"tan", Types::LITERAL_tan}});
  case 'u':
    return find(text, {{"user1", Types::LITERAL_user1},
                       {"user2", Types::LITERAL_user2},
                       {"user3", Types::LITERAL_user3}});
  case 'v':
    return find(text, {{"vector", Types::LITERAL_vector},
                       {"vframe", Types::LITERAL_vframe},
                       {"vslider", Types::LITERAL_vslider}});
  case 'w':
    return find(text, {{"window", Types::LITERAL_window}, {"while", Types::LITERAL_while}});
  // A first letter that starts no keyword, such as 'a', gives 0, the same as an unmatched spelling
  // under a listed letter.
  default:
    return 0;
  }
}

} // namespace keyword
