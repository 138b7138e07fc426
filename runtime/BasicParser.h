#pragma once

#include "PolyType.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reader of the INI-like bank file: reads the whole file into one buffer at
// construction and indexes its sections, then answers lookups by section and
// key.
class BasicParser {
public:
  // One key's value as read (stripped) and the number of the line that set it.
  struct Field {
    std::string_view value;
    int line;
  };

  // The keys of one section, from every heading of that name in file order,
  // read once; a key set again keeps its last setting. Valid while its parser
  // lives.
  class Section {
  public:
    Section() = default;

    // nullptr when the section has no such key.
    const Field* find(std::string_view key) const;
    // Throws the parser's not-found text when the key is absent.
    const Field& field(const std::string& key) const;
    PolyType val(const std::string& key) const { return PolyType(std::string(field(key).value)); }
    // The stripped parts of the value split at separator, appended to list.
    std::vector<PolyType>& valArray(const std::string& key, std::vector<PolyType>& list,
                                    char separator) const;

  private:
    friend class BasicParser;

    std::string m_name;
    std::vector<std::pair<std::string_view, Field>> m_fields; // in file order
  };

  // Throws "invalid stream specified" when the file cannot be opened.
  explicit BasicParser(const std::string& path);

  Section section(const std::string& name) const;
  // The same into a section kept by the caller, whose storage it reuses.
  void read(const std::string& name, Section& out) const;

  PolyType val(const std::string& section, const std::string& key) const;
  // The number of the line that last set the pair (the first line is 1).
  int position(const std::string& section, const std::string& key) const;
  // Appends the parts of the value split at separator, each stripped.
  std::vector<PolyType>& valArray(const std::string& section, const std::string& key,
                                  std::vector<PolyType>& list, char separator) const;

  static std::string trim(const std::string& text, const char* characters);
  // text split at every separator into parts (cleared first), each part
  // stripped; an empty first part is kept, an empty last part is not.
  static void split(std::string_view text, char separator, std::vector<std::string_view>& parts);

private:
  // A section heading: its name and the text of the lines after it, up to
  // the next heading, as offsets into the buffer.
  struct Heading {
    size_t name;
    size_t nameLength;
    size_t body;
    size_t bodyEnd;
    int line;       // of the heading; 0 for the lines before any heading
    uint32_t later; // the next heading of the same name, or NONE
    uint32_t last;  // the last heading of the name; NONE but in its first heading
  };
  static constexpr uint32_t NONE = UINT32_MAX;

  void index();
  void addHeading(std::string_view name, size_t body, int line);
  std::string_view nameOf(const Heading& heading) const;
  // The bucket that holds name's first heading, or the empty one where it goes.
  size_t slotOf(std::string_view name, uint32_t hash) const;
  // The first heading of name, or NONE.
  uint32_t firstHeading(std::string_view name) const;
  void growBuckets();

  std::string m_text;              // the whole file
  std::vector<Heading> m_headings; // in file order
  // Open addressing by name: the first heading of each name with the hash
  // of the name, or NONE.
  struct Bucket {
    uint32_t hash;
    uint32_t heading;
  };
  std::vector<Bucket> m_buckets;
  size_t m_names = 0;              // distinct heading names
  mutable uint32_t m_nextRead = 0; // the heading after the last one read: readers go in file order
};
