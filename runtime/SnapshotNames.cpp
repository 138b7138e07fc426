#include "SnapshotNames.h"

#include <stdexcept>

namespace snapshotnames {

std::string defaultName(const std::string& stem, int number) {
  return stem + std::to_string(number);
}

void check(const std::string& name) {
  // The bank-file reader strips these from both ends of every name it reads.
  constexpr char kBlanks[] = " \t\r\n";
  if (name.empty())
    throw std::runtime_error("a snapshot needs a name");
  if (name.find_first_of(kBlanks) == 0 || name.find_last_of(kBlanks) == name.size() - 1)
    throw std::runtime_error("snapshot name \"" + name + "\" begins or ends with a blank");
  // "]" would end the name's section headings, a line end its "Name" line.
  if (name.find_first_of("]\r\n") != std::string::npos)
    throw std::runtime_error("a snapshot name cannot hold \"]\" or a line end");
}

} // namespace snapshotnames
