#include "StoreFile.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <map>
#include <utility>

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
  wxString name;  // of a header: the group's name as written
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
  if (unescaped(key.Trim()).empty())
    return {LineKind::NamelessEntry, {}, {}};
  return {quoteInside(line.substr(end + 1)) ? LineKind::QuoteInside : LineKind::Entry, {}, {}};
}

// Comments that stand for kept lines; a line of the file that begins like
// one is kept the same way.
const wxString keptPrefix = "#\x01";

wxString keptComment(size_t number) { return keptPrefix + wxString::Format("%zu", number); }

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

bool readText(const wxString& path, wxString& text, const wxMBConv& conv) {
  if (!wxFileName::FileExists(path))
    return false;
  wxFile file(path);
  return file.IsOpened() && file.ReadAll(&text, conv);
}

} // namespace

std::vector<UnreadableLine> UnreadableLines(const std::vector<wxString>& lines,
                                            const wxString& fileName) {
  std::vector<UnreadableLine> unreadable;
  std::map<wxString, size_t> groupLines; // header line of each group seen
  bool underRepeated = false;
  for (size_t index = 0; index < lines.size(); ++index) {
    const ReadLine line = readLine(lines[index]);
    if (line.kind == LineKind::Header) {
      underRepeated = false;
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
    }
  }
  return unreadable;
}

std::optional<ReadableStoreCopy> ReadableStoreCopy::OfDamaged(const wxString& storePath) {
  wxString text;
  if (!readText(storePath, text, wxConvAuto()))
    return std::nullopt;
  std::vector<wxString> lines = StoreLines(text);
  const std::vector<UnreadableLine> unreadable = UnreadableLines(lines, storePath);
  if (unreadable.empty())
    return std::nullopt;
  std::vector<wxString> messages;
  for (const UnreadableLine& line : unreadable) {
    if (!line.message.empty())
      messages.push_back(line.message);
  }

  std::vector<wxString> kept;
  const auto keep = [&](wxString& line) {
    kept.push_back(line);
    line = keptComment(kept.size() - 1);
  };
  size_t next = 0;
  for (size_t index = 0; index < lines.size(); ++index) {
    if (next < unreadable.size() && unreadable[next].index == index) {
      ++next;
      keep(lines[index]);
    } else if (lines[index].StartsWith(keptPrefix)) {
      keep(lines[index]);
    }
  }

  const wxString copyText = joinLines(lines);
  wxString copyPath;
  {
    wxFile copy;
    copyPath = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/vorlaControl", &copy);
    if (copyPath.empty())
      return std::nullopt;
    if (!writeUtf8(copyText, [&](const char* bytes, size_t size) {
          return copy.Write(bytes, size) == size;
        })) {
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
  if (!readText(m_copyPath, text, wxConvUTF8) || text == m_written)
    return;
  std::vector<wxString> lines = StoreLines(text);
  for (wxString& line : lines) {
    unsigned long number = 0;
    wxString rest;
    if (line.StartsWith(keptPrefix, &rest) && rest.ToULong(&number) && number < m_kept.size() &&
        line == keptComment(number))
      line = m_kept[number];
  }
  const wxString restored = joinLines(lines);
  wxTempFile store(m_storePath);
  if (!store.IsOpened() ||
      !writeUtf8(restored,
                 [&](const char* bytes, size_t size) { return store.Write(bytes, size); }) ||
      !store.Commit())
    wxLogError(_("can't write user configuration file."));
}
