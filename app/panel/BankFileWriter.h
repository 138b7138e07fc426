#pragma once

#include <string>
#include <vector>

class SnapshotBank;

// Saves a bank to its file through the safe replacement, the text formatted on
// as many threads as the bank is worth; the text's room is kept from one save
// to the next.
class BankFileWriter {
public:
  // False when the file could not be written; it is then left as it was.
  bool save(const SnapshotBank& bank, const std::string& path);
  // Threads the last save formatted its text on.
  unsigned threadsUsed() const { return static_cast<unsigned>(m_pieces.size()); }

private:
  std::vector<std::string> m_pieces; // the text, one piece per thread
};
