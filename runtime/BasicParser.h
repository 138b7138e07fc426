#pragma once

#include "PolyType.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Reader of the INI-like bank file: reads and indexes the whole file at
// construction, then answers lookups by section and key.
class BasicParser {
public:
  // Throws "invalid stream specified" when the file cannot be opened.
  explicit BasicParser(const std::string& path);

  const PolyType& val(const std::string& section, const std::string& key) const;
  // The number of the line that last set the pair (the first line is 1).
  int position(const std::string& section, const std::string& key) const;
  // Appends the parts of the value split at separator, each stripped.
  std::vector<PolyType>& valArray(const std::string& section, const std::string& key,
                                  std::vector<PolyType>& list, char separator) const;

  static std::string trim(const std::string& text, const char* characters);

private:
  struct Entry {
    PolyType value;
    int line;
  };
  using Key = std::pair<std::string, std::string>; // section, key

  const Entry& find(const std::string& section, const std::string& key, const char* notFound) const;

  std::map<Key, Entry> m_values;
  int m_lines = 0;
};
