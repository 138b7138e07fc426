/*
 * Reads a bank file whole into one string, then splits it at lines starting with '[' into headings
 * kept in file order. An open-addressing table maps each distinct name to its first heading, and
 * later headings of that name are chained from it. A lookup walks the chain and turns each body
 * line into a key and value that point into the buffer, so sections and fields depend on the
 * parser staying alive. A cursor to the next unread heading lets callers that read sections in
 * file order skip hashing.
 */
#include "BasicParser.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

const char* const BLANKS = " \t\r\n";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(BLANKS);
  return text.substr(first, last - first + 1);
}

// 32-bit FNV-1a, its bits mixed once more so that the low ones, which pick
// the bucket, depend on every byte.
uint32_t hashOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

std::string readWhole(const std::string& path) {
  // The deleter closes the file on every exit, including the throws below.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file)
    throw std::runtime_error("invalid stream specified");
  // As many bytes as the file seems to hold, then whatever follows them.
  std::string text;
  // When seeking fails, the text stays empty and the chunk loop alone reads the whole stream; if
  // the file shrank, fread's count cuts the text to what was read.
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0)
      text.resize(static_cast<size_t>(size));
    std::rewind(file.get());
  }
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    text.append(chunk, got);
  if (std::ferror(file.get()))
    throw std::runtime_error("invalid stream specified");
  return text;
}

// The line that starts at pos, without its line feed; pos moves past it.
std::string_view nextLine(std::string_view text, size_t& pos) {
  const char* start = text.data() + pos;
  // With no line feed left, the line runs to the end of the text: for "ab\ncd", pos 0 gives "ab"
  // and moves to 3, then "cd" moves it to 5.
  const auto* end = static_cast<const char*>(std::memchr(start, '\n', text.size() - pos));
  const size_t length = end ? static_cast<size_t>(end - start) : text.size() - pos;
  pos += end ? length + 1 : length;
  return std::string_view(start, length);
}

std::runtime_error notFound(const std::string& section, const std::string& key, const char* what) {
  return std::runtime_error("\"" + section + "\" or \"" + key + "\"" + what);
}

} // namespace

BasicParser::BasicParser(const std::string& path) : m_text(readWhole(path)) { index(); }

// Splits the buffer at its section headings; the lines before the first
// heading belong to the section of the empty name.
void BasicParser::index() {
  // The size must stay a power of two, because slotOf masks with size minus one.
  m_buckets.assign(1024, Bucket{0, NONE});
  addHeading({}, 0, 0);
  const std::string_view text(m_text);
  int line = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const std::string_view current = nextLine(text, pos);
    ++line;
    // Only a '[' in the first column makes a heading; an indented one is an ordinary line.
    if (current.empty() || current[0] != '[')
      continue;
    m_headings.back().bodyEnd = start;
    // Up to the first "]", or the whole rest of the line without one.
    addHeading(trimmed(current.substr(1, current.find(']') - 1)), pos, line);
  }
  m_headings.back().bodyEnd = text.size();
}

std::string_view BasicParser::nameOf(const Heading& heading) const {
  return std::string_view(m_text).substr(heading.name, heading.nameLength);
}

size_t BasicParser::slotOf(std::string_view name, uint32_t hash) const {
  // The table is never more than half full, so an empty bucket always ends this probe.
  const size_t mask = m_buckets.size() - 1;
  size_t at = hash & mask;
  for (;; at = (at + 1) & mask) {
    const Bucket& bucket = m_buckets[at];
    if (bucket.heading == NONE ||
        (bucket.hash == hash && nameOf(m_headings[bucket.heading]) == name))
      return at;
  }
}

void BasicParser::growBuckets() {
  // Entries are moved with their stored hash, so no name is hashed again.
  std::vector<Bucket> old(m_buckets.size() * 2, Bucket{0, NONE});
  old.swap(m_buckets);
  for (const Bucket& bucket : old)
    if (bucket.heading != NONE)
      m_buckets[slotOf(nameOf(m_headings[bucket.heading]), bucket.hash)] = bucket;
}

void BasicParser::addHeading(std::string_view name, size_t body, int line) {
  const auto index = static_cast<uint32_t>(m_headings.size());
  // An empty name may not point into the buffer, so it takes offset 0 and length 0.
  const size_t offset = name.empty() ? 0 : static_cast<size_t>(name.data() - m_text.data());
  m_headings.push_back(Heading{offset, name.size(), body, m_text.size(), line, NONE, index});
  const uint32_t hash = hashOf(name);
  Bucket& first = m_buckets[slotOf(name, hash)];
  // A repeated name is linked after the name's current last heading; only the first heading keeps
  // last, e.g. headings 2 and 5 named "a" give heading 2 later=5 and last=5.
  if (first.heading != NONE) {
    Heading& earliest = m_headings[first.heading];
    m_headings[earliest.last].later = index;
    earliest.last = index;
    m_headings.back().last = NONE;
    return;
  }
  first = Bucket{hash, index};
  // Only new names count: with 1024 buckets the 513th distinct name doubles the table.
  if (++m_names * 2 > m_buckets.size())
    growBuckets();
}

BasicParser::Section BasicParser::section(const std::string& name) const {
  Section out;
  read(name, out);
  return out;
}

uint32_t BasicParser::firstHeading(std::string_view name) const {
  // The next unread heading is taken only if its last is set, which is true only for the first
  // heading of its name.
  if (m_nextRead < m_headings.size()) {
    const Heading& next = m_headings[m_nextRead];
    if (next.last != NONE && nameOf(next) == name)
      return m_nextRead;
  }
  const uint32_t hash = hashOf(name);
  return m_buckets[slotOf(name, hash)].heading;
}

void BasicParser::read(const std::string& name, Section& out) const {
  out.m_name = name;
  out.m_fields.clear();
  const std::string_view text(m_text);
  const uint32_t first = firstHeading(name);
  if (first != NONE)
    m_nextRead = m_headings[first].last + 1;
  for (uint32_t at = first; at != NONE; at = m_headings[at].later) {
    const Heading& heading = m_headings[at];
    int line = heading.line;
    // Cutting the text at bodyEnd stops nextLine before the next heading's line.
    const std::string_view body = text.substr(0, heading.bodyEnd);
    for (size_t pos = heading.body; pos < body.size();) {
      const std::string_view current = nextLine(body, pos);
      // Lines count from the heading's own line, so under heading 0 the first line is 1.
      ++line;
      // A line of blanks alone, a lone carriage return included, is not empty and adds a field
      // with an empty key.
      if (current.empty() || current[0] == '#' || current[0] == ';')
        continue;
      const auto equals = current.find('=');
      const std::string_view key = trimmed(current.substr(0, equals));
      // A line without '=' gives its stripped text as both key and value.
      const std::string_view value =
          equals == std::string_view::npos ? key : trimmed(current.substr(equals + 1));
      out.m_fields.emplace_back(key, Field{value, line});
    }
  }
}

const BasicParser::Field* BasicParser::Section::find(std::string_view key) const {
  const Field* found = nullptr;
  // Every field is scanned and the last match wins, so a key set again keeps its last setting.
  for (const auto& [name, field] : m_fields)
    if (name == key)
      found = &field;
  return found;
}

const BasicParser::Field& BasicParser::Section::field(const std::string& key) const {
  const Field* found = find(key);
  if (!found)
    throw notFound(m_name, key, " not found");
  return *found;
}

std::vector<PolyType>& BasicParser::Section::valArray(const std::string& key,
                                                      std::vector<PolyType>& list,
                                                      char separator) const {
  std::vector<std::string_view> parts;
  split(field(key).value, separator, parts);
  // Parts are appended; the list is not cleared first.
  for (const std::string_view part : parts)
    list.emplace_back(std::string(part));
  return list;
}

void BasicParser::split(std::string_view text, char separator,
                        std::vector<std::string_view>& parts) {
  parts.clear();
  // For "a, ,b," the parts are "a", "" and "b": each rest is stripped, so the empty last part is
  // dropped.
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    parts.push_back(trimmed(text.substr(0, at)));
    text = trimmed(text.substr(at + 1));
  }
  if (!text.empty())
    parts.push_back(text);
}

// Each call rebuilds the whole section and scans it.
PolyType BasicParser::val(const std::string& sectionName, const std::string& key) const {
  return section(sectionName).val(key);
}

int BasicParser::position(const std::string& sectionName, const std::string& key) const {
  const Field* found = section(sectionName).find(key);
  if (!found)
    throw notFound(sectionName, key, " position not found");
  return found->line;
}

std::vector<PolyType>& BasicParser::valArray(const std::string& sectionName, const std::string& key,
                                             std::vector<PolyType>& list, char separator) const {
  return section(sectionName).valArray(key, list, separator);
}

// When every character is in the set, the result is empty.
std::string BasicParser::trim(const std::string& text, const char* characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string::npos)
    return std::string();
  const auto last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}
