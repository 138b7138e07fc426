/*
 * Formats the bank's text as one piece per range, on the calling thread plus a worker pool that
 * only ever grows, then writes the pieces through the atomic file replacement.
 */
#include "BankFileWriter.h"

#include "AtomicFile.h"
#include "SnapshotBank.h"
#include "WorkerThreads.h"

BankFileWriter::BankFileWriter() : m_workers(std::make_unique<WorkerThreads>(0)) {}

BankFileWriter::~BankFileWriter() = default;

bool BankFileWriter::save(const SnapshotBank& bank, const std::string& path) {
  const unsigned ranges = bank.formattingRanges();
  // The calling thread formats one range.
  if (m_workers->size() + 1 < ranges)
    m_workers = std::make_unique<WorkerThreads>(ranges - 1);
  bank.serialize(m_pieces, ranges, *m_workers);
  return writeFileAtomically(path, m_pieces);
}
