#pragma once

#include <memory>
#include <string>
#include <vector>

class SnapshotBank;
class WorkerThreads;

// Saves a bank to its file through the safe replacement, the text formatted on
// as many threads as the bank is worth. The text's room and the threads are
// kept from one save to the next.
class BankFileWriter {
public:
  BankFileWriter();
  ~BankFileWriter();
  BankFileWriter(const BankFileWriter&) = delete;
  BankFileWriter& operator=(const BankFileWriter&) = delete;

  // False when the file could not be written; it is then left as it was.
  bool save(const SnapshotBank& bank, const std::string& path);
  // Threads the last save formatted its text on.
  unsigned threadsUsed() const { return static_cast<unsigned>(m_pieces.size()); }

private:
  std::vector<std::string> m_pieces;        // the text, one piece per range
  std::unique_ptr<WorkerThreads> m_workers; // started by the first save that needs them
};
