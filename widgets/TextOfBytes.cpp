/*
 * Decodes bytes as UTF-8, falls back to Latin-1 when that yields nothing, then replaces
 * out-of-range code points.
 */
#include "TextOfBytes.h"

wxString TextOfBytes(const std::string& bytes, BytesRead* read) {
  BytesRead how;
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  // An empty result from non-empty bytes means the UTF-8 decoding failed.
  if (text.empty() && !bytes.empty()) {
    how.latin1 = true;
    text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
  }
  for (wxUniCharRef c : text) {
    if (c.GetValue() > 0x10FFFF) {
      c = wxUniChar(0xFFFD);
      how.replaced = true;
    }
  }
  if (read)
    *read = how;
  return text;
}
