#pragma once

#include <wx/string.h>

#include <string>

// How bytes were read as text.
struct BytesRead {
  bool latin1 = false;   // they were no UTF-8
  bool replaced = false; // code points past U+10FFFF were read as U+FFFD
};

// Bytes from outside the program (a file the user edits, a message quoting
// one) as text: UTF-8 where they are UTF-8, else Latin-1, as the toolkit
// reads a text file. The toolkit's UTF-8 also takes code points past
// U+10FFFF, which it then fails to show or write: they are read as U+FFFD.
wxString TextOfBytes(const std::string& bytes, BytesRead* read = nullptr);
