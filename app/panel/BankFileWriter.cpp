#include "BankFileWriter.h"

#include "AtomicFile.h"
#include "SnapshotBank.h"

bool BankFileWriter::save(const SnapshotBank& bank, const std::string& path) {
  bank.serialize(m_pieces, bank.formattingRanges());
  return writeFileAtomically(path, m_pieces);
}
