#include "BasicParser.h"

#include <fstream>
#include <stdexcept>

namespace {

const char* const BLANKS = " \t\r\n";

} // namespace

BasicParser::BasicParser(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("invalid stream specified");
  std::string section;
  std::string line;
  while (std::getline(in, line)) {
    ++m_lines;
    if (line.empty() || line[0] == '#' || line[0] == ';')
      continue;
    if (line[0] == '[') {
      section = trim(line.substr(1, line.find(']') - 1), BLANKS);
      continue;
    }
    const auto equals = line.find('=');
    const std::string key = trim(line.substr(0, equals), BLANKS);
    const std::string value =
        equals == std::string::npos ? key : trim(line.substr(equals + 1), BLANKS);
    m_values.insert_or_assign(Key(section, key), Entry{PolyType(value), m_lines});
  }
}

const BasicParser::Entry& BasicParser::find(const std::string& section, const std::string& key,
                                            const char* notFound) const {
  const auto it = m_values.find(Key(section, key));
  if (it == m_values.end())
    throw std::runtime_error("\"" + section + "\" or \"" + key + "\"" + notFound);
  return it->second;
}

const PolyType& BasicParser::val(const std::string& section, const std::string& key) const {
  return find(section, key, " not found").value;
}

int BasicParser::position(const std::string& section, const std::string& key) const {
  return find(section, key, " position not found").line;
}

std::vector<PolyType>& BasicParser::valArray(const std::string& section, const std::string& key,
                                             std::vector<PolyType>& list, char separator) const {
  std::string rest = val(section, key).text();
  for (auto at = rest.find(separator); at != std::string::npos; at = rest.find(separator)) {
    list.emplace_back(trim(rest.substr(0, at), BLANKS));
    rest = trim(rest.substr(at + 1), BLANKS);
  }
  if (!rest.empty())
    list.emplace_back(rest);
  return list;
}

std::string BasicParser::trim(const std::string& text, const char* characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string::npos)
    return std::string();
  const auto last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}
