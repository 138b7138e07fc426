#pragma once

// One code of the 8-bit character set (Latin-1) as the character picker
// shows it.
struct CharCodeRecord {
  int code;                // equal to the record's index
  int usable;              // non-zero when the code gets a label in the table
  int kind;                // 0 control codes and space, 1 printable ASCII, 2 160 to 255
  const char* label;       // UTF-8 text of the code's cell
  const char* description; // the code's English name
};

// The 256 codes in code order.
extern const CharCodeRecord tcharcodelist[256];
