#include "StoreFile.h"

#include "TextOfBytes.h"
#include "WholeFile.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

constexpr wxUint32 replacement = 0xFFFD;
constexpr wxUint32 lastCodePoint = 0x10FFFF;

bool isSurrogate(wxUint32 c) { return c >= 0xD800 && c <= 0xDFFF; }

// UTF-16 or UTF-32 units of size bytes, big or little end first, from the
// mark on.
void decodeUnits(const std::string& bytes, size_t mark, size_t size, bool bigEnd,
                 StoreText& decoded) {
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t whole = mark + (bytes.length() - mark) / size * size;
  const auto unit = [&](size_t at) {
    wxUint32 value = 0;
    for (size_t i = 0; i < size; ++i)
      value = value << 8 | data[at + (bigEnd ? i : size - 1 - i)];
    return value;
  };
  for (size_t at = mark; at != whole; at += size) {
    wxUint32 c = unit(at);
    if (size == 2 && c >= 0xD800 && c <= 0xDBFF && at + size != whole &&
        unit(at + size) >= 0xDC00 && unit(at + size) <= 0xDFFF) {
      at += size;
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(at) - 0xDC00);
    } else if (c > lastCodePoint || isSurrogate(c)) {
      c = replacement;
      decoded.replaced = true;
    }
    decoded.text += wxUniChar(c);
  }
  if (whole != bytes.length()) {
    decoded.text += wxUniChar(replacement);
    decoded.replaced = true;
  }
}

// UTF-8 with each byte that begins no whole sequence read as U+FFFD.
void decodeUtf8(const unsigned char* p, const unsigned char* end, StoreText& decoded) {
  while (p != end) {
    const unsigned char lead = *p;
    const size_t more = lead < 0x80                    ? 0
                        : lead >= 0xC2 && lead <= 0xDF ? 1
                        : lead >= 0xE0 && lead <= 0xEF ? 2
                        : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                       : 4;
    wxUint32 c = more == 0 ? lead : lead & (0x3F >> more);
    size_t taken = 1;
    while (more < 4 && taken <= more && p + taken != end && (p[taken] & 0xC0) == 0x80)
      c = c << 6 | (p[taken++] & 0x3F);
    const wxUint32 least = more == 2 ? 0x800 : more == 3 ? 0x10000 : 0;
    if (more == 4 || taken != more + 1 || c < least || c > lastCodePoint) {
      c = replacement;
      taken = 1;
      decoded.replaced = true;
    }
    decoded.text += wxUniChar(c);
    p += taken;
  }
}

bool startsWith(const std::string& bytes, const char* mark, size_t length) {
  return bytes.compare(0, length, mark, length) == 0;
}

} // namespace

const char* EncodingName(StoreEncoding encoding) {
  switch (encoding) {
  case StoreEncoding::Utf8:
    return "UTF-8";
  case StoreEncoding::Latin1:
    return "Latin-1";
  case StoreEncoding::Utf16:
    return "UTF-16";
  case StoreEncoding::Utf32:
    return "UTF-32";
  }
  return "";
}

StoreText DecodeStore(const std::string& bytes) {
  StoreText decoded;
  if (startsWith(bytes, "\0\0\xfe\xff", 4) || startsWith(bytes, "\xff\xfe\0\0", 4)) {
    decoded.encoding = StoreEncoding::Utf32;
    decodeUnits(bytes, 4, 4, bytes[0] == '\0', decoded);
  } else if (startsWith(bytes, "\xfe\xff", 2) || startsWith(bytes, "\xff\xfe", 2)) {
    decoded.encoding = StoreEncoding::Utf16;
    decodeUnits(bytes, 2, 2, bytes[0] == '\xfe', decoded);
  } else {
    const size_t mark = startsWith(bytes, "\xef\xbb\xbf", 3) ? 3 : 0;
    BytesRead read;
    decoded.text = TextOfBytes(bytes.substr(mark), &read);
    decoded.replaced = read.replaced;
    if (read.latin1 && mark == 0) {
      decoded.encoding = StoreEncoding::Latin1;
    } else if (read.latin1) {
      decoded.text.clear();
      const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
      decodeUtf8(start + mark, start + bytes.length(), decoded);
    }
  }
  return decoded;
}

std::vector<wxString> StoreLines(const wxString& text) {
  std::vector<wxString> lines;
  wxString::const_iterator start = text.begin();
  for (wxString::const_iterator p = text.begin(); p != text.end(); ++p) {
    if (*p != '\r' && *p != '\n')
      continue;
    lines.emplace_back(start, p);
    if (*p == '\r' && p + 1 != text.end() && *(p + 1) == '\n')
      ++p;
    start = p + 1;
  }
  if (start != text.end())
    lines.emplace_back(start, text.end());
  return lines;
}

namespace {

// The reader takes a line up to its first NUL.
wxString readPart(const wxString& line) {
  const size_t nul = line.find(wxUniChar(0));
  return nul == wxString::npos ? line : line.substr(0, nul);
}

// A name with its backslash escapes taken out.
wxString unescaped(const wxString& name) {
  wxString result;
  for (wxString::const_iterator p = name.begin(); p != name.end(); ++p) {
    if (*p == '\\' && ++p == name.end())
      break;
    result += *p;
  }
  return result;
}

// The path of a group header's name, as the reader resolves it (empty parts
// dropped, ".." going up, "." dropped but kept as the start of the next
// part), its parts in lower case since the store ignores case; empty for the
// root.
wxString groupPath(const wxString& name) {
  std::vector<wxString> parts;
  wxString part;
  const auto endPart = [&] {
    if (part == ".")
      return;
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty()) {
      parts.push_back(part.Lower());
    }
    part.clear();
  };
  for (const wxUniChar c : name) {
    if (c == '/')
      endPart();
    else
      part += c;
  }
  endPart();
  wxString path;
  for (const wxString& each : parts)
    path << '/' << each;
  return path;
}

// A value in quotes with a quote inside (the reader's message on it fails a
// check of its own).
bool quoteInside(const wxString& text) {
  size_t start = 0;
  while (start < text.length() && wxIsspace(text[start]))
    ++start;
  if (start == text.length() || text[start] != '"')
    return false;
  for (size_t i = start + 1; i < text.length(); ++i) {
    if (text[i] == '\\') {
      if (++i == text.length())
        break;
    } else if (text[i] == '"' && i + 1 != text.length()) {
      return true;
    }
  }
  return false;
}

// Where the first stop at or after from stands that no backslash escapes;
// the line's length when there is none.
size_t findUnescaped(const wxString& line, size_t from, wxUniChar stop) {
  size_t end = from;
  while (end < line.length() && line[end] != stop) {
    if (line[end] == '\\' && ++end == line.length())
      break;
    ++end;
  }
  return end;
}

enum class LineKind { Other, Header, Entry, NamelessEntry, QuoteInside };

struct ReadLine {
  LineKind kind = LineKind::Other;
  wxString group; // of a header: its path
  wxString name;  // of a header: the group's name as written; of an entry: its key
};

// What the reader makes of a line: blank lines, comments and lines it
// reports itself are Other.
ReadLine readLine(const wxString& whole) {
  const wxString line = readPart(whole);
  const size_t length = line.length();
  size_t start = 0;
  while (start < length && wxIsspace(line[start]))
    ++start;
  if (start == length || line[start] == ';' || line[start] == '#')
    return {};
  if (line[start] == '[') {
    const size_t end = findUnescaped(line, start + 1, ']');
    if (end == length)
      return {};
    const wxString name = unescaped(line.substr(start + 1, end - start - 1));
    return {LineKind::Header, groupPath(name), name};
  }
  const size_t end = findUnescaped(line, start, '=');
  if (end == length)
    return {};
  wxString key = line.substr(start, end - start);
  const wxString name = unescaped(key.Trim());
  if (name.empty())
    return {LineKind::NamelessEntry, {}, {}};
  return {quoteInside(line.substr(end + 1)) ? LineKind::QuoteInside : LineKind::Entry, {}, name};
}

// Comments, or entries where a line must hold its place, that stand for
// kept lines; a line of the file that begins like one is kept as well.
const wxString keptPrefix = "#\x01";
const wxString keptEntryPrefix = "\x01";

wxString keptComment(size_t number) { return keptPrefix + wxString::Format("%zu", number); }

wxString keptEntry(size_t number) { return keptEntryPrefix + wxString::Format("%zu=", number); }

// The number of the kept line that the line stands for, if any.
std::optional<size_t> keptNumber(const wxString& line) {
  wxString rest;
  unsigned long number = 0;
  if (!(line.StartsWith(keptPrefix, &rest) || line.StartsWith(keptEntryPrefix, &rest)) ||
      !rest.BeforeFirst('=').ToULong(&number) ||
      (line != keptComment(number) && line != keptEntry(number)))
    return std::nullopt;
  return number;
}

wxString joinLines(const std::vector<wxString>& lines) {
  wxString text;
  for (const wxString& line : lines)
    text << line << '\n';
  return text;
}

// The UTF-8 form of the text: false when it has none or the write fails.
// (The form lives in the string, which must outlive the write.)
template <typename Write> bool writeUtf8(const wxString& text, Write&& write) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  if (bytes.length() == 0)
    return text.empty();
  return write(bytes.data(), bytes.length());
}

// The file's text in UTF-8, NUL characters included.
bool readUtf8(const wxString& path, wxString& text) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return false;
  text = wxString::FromUTF8(bytes.data(), bytes.size());
  return !text.empty() || bytes.empty();
}

} // namespace

std::vector<UnreadableLine> UnreadableLines(const std::vector<wxString>& lines,
                                            const wxString& fileName) {
  std::vector<UnreadableLine> unreadable;
  std::map<wxString, size_t> groupLines;             // header line of each group seen
  std::map<wxString, std::set<wxString>> immutables; // of each group, in lower case
  wxString group;                                    // the current group's path
  bool underRepeated = false;
  for (size_t index = 0; index < lines.size(); ++index) {
    const ReadLine line = readLine(lines[index]);
    if (line.kind == LineKind::Header) {
      underRepeated = false;
      group = line.group;
      if (line.group.empty())
        continue;
      const auto [first, added] = groupLines.emplace(line.group, index);
      if (added)
        continue;
      underRepeated = true;
      unreadable.push_back(
          {index, wxString::Format(_("file '%s', line %zu: group '%s' was first found at line "
                                     "%zu; the entries under it are not read."),
                                   fileName, index + 1, line.name, first->second + 1)});
    } else if (line.kind != LineKind::Other && underRepeated) {
      unreadable.push_back({index, wxString()});
    } else if (line.kind == LineKind::NamelessEntry) {
      unreadable.push_back(
          {index, wxString::Format(_("file '%s', line %zu: an entry without a name is not read."),
                                   fileName, index + 1)});
    } else if (line.kind == LineKind::QuoteInside) {
      unreadable.push_back(
          {index, wxString::Format(_("file '%s', line %zu: a value in quotes with a quote inside "
                                     "is not read."),
                                   fileName, index + 1)});
    } else if (line.kind == LineKind::Entry && line.name.StartsWith("!")) {
      immutables[group].insert(line.name.Mid(1).Lower());
    } else if (line.kind == LineKind::Entry && immutables[group].count(line.name.Lower())) {
      // The reader passes over the line, and the writer adds what a group
      // gains after the line before it: in a group added there the line
      // would be read.
      unreadable.push_back(
          {index,
           wxString::Format(_("file '%s', line %zu: the value for immutable key '%s' is not read."),
                            fileName, index + 1, line.name),
           true});
    }
  }
  return unreadable;
}

std::optional<ReadableStoreCopy> ReadableStoreCopy::Of(const wxString& storePath) {
  std::string bytes;
  if (!ReadWholeFile(storePath, bytes))
    return std::nullopt;
  const StoreText decoded = DecodeStore(bytes);
  std::vector<wxString> lines = StoreLines(decoded.text);
  const std::vector<UnreadableLine> unreadable = UnreadableLines(lines, storePath);
  const bool readAsItStands = decoded.encoding == StoreEncoding::Utf8 && !decoded.replaced &&
                              wxString(bytes.data(), wxConvAuto(), bytes.size()) == decoded.text;
  if (unreadable.empty() && readAsItStands)
    return std::nullopt;
  std::vector<wxString> messages;
  if (decoded.replaced)
    messages.push_back(wxString::Format(_("file '%s': bytes that are not %s are read as '%s'."),
                                        storePath, EncodingName(decoded.encoding),
                                        wxString(wxUniChar(replacement))));
  for (const UnreadableLine& line : unreadable) {
    if (!line.message.empty())
      messages.push_back(line.message);
  }

  std::vector<wxString> kept;
  const auto keep = [&](wxString& line, bool holdsPlace) {
    kept.push_back(line);
    line = holdsPlace ? keptEntry(kept.size() - 1) : keptComment(kept.size() - 1);
  };
  size_t next = 0;
  for (size_t index = 0; index < lines.size(); ++index) {
    if (next < unreadable.size() && unreadable[next].index == index) {
      keep(lines[index], unreadable[next++].holdsPlace);
    } else if (lines[index].StartsWith(keptPrefix) || lines[index].StartsWith(keptEntryPrefix)) {
      keep(lines[index], false);
    }
  }

  const wxString copyText = joinLines(lines);
  wxString copyPath;
  {
    wxFile copy;
    copyPath = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/vorlaControl", &copy);
    if (copyPath.empty())
      return std::nullopt;
    if (!writeUtf8(copyText,
                   [&](const char* data, size_t size) { return copy.Write(data, size) == size; })) {
      wxRemoveFile(copyPath);
      return std::nullopt;
    }
  }
  return ReadableStoreCopy(storePath, copyPath, std::move(kept), copyText, std::move(messages));
}

ReadableStoreCopy::ReadableStoreCopy(wxString storePath, wxString copyPath,
                                     std::vector<wxString> kept, wxString written,
                                     std::vector<wxString> messages)
    : m_storePath(std::move(storePath)), m_copyPath(std::move(copyPath)), m_kept(std::move(kept)),
      m_written(std::move(written)), m_messages(std::move(messages)) {}

ReadableStoreCopy::ReadableStoreCopy(ReadableStoreCopy&& other) noexcept
    : m_storePath(std::move(other.m_storePath)), m_copyPath(std::exchange(other.m_copyPath, {})),
      m_kept(std::move(other.m_kept)), m_written(std::move(other.m_written)),
      m_messages(std::move(other.m_messages)) {}

ReadableStoreCopy::~ReadableStoreCopy() {
  if (!m_copyPath.empty())
    wxRemoveFile(m_copyPath);
}

void ReadableStoreCopy::LogMessages() const {
  for (const wxString& message : m_messages)
    wxLogError("%s", message);
}

void ReadableStoreCopy::WriteBack() const {
  wxString text;
  if (!readUtf8(m_copyPath, text) || text == m_written)
    return;
  std::vector<wxString> lines = StoreLines(text);
  for (wxString& line : lines) {
    const std::optional<size_t> number = keptNumber(line);
    if (number && *number < m_kept.size())
      line = m_kept[*number];
  }
  const wxString restored = joinLines(lines);
  wxTempFile store(m_storePath);
  if (!store.IsOpened() ||
      !writeUtf8(restored,
                 [&](const char* bytes, size_t size) { return store.Write(bytes, size); }) ||
      !store.Commit())
    wxLogError(_("can't write user configuration file."));
}
