#pragma once

#include "SimpleContainer.h"
#include "Snapshot.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class BasicParser;
class WorkerThreads;

// The named, ordered snapshots of one control panel; the name is the data
// signature as unsigned decimal text. Owns its snapshots.
class SnapshotBank : public SimpleContainer<Snapshot> {
public:
  explicit SnapshotBank(std::string name);

  // Takes the snapshot unless its name is already present ("snapshot " + name
  // + " already present"); then the caller keeps it.
  void add(std::unique_ptr<Snapshot>&& snapshot);
  // True when a snapshot of the bank has exactly the given one's name.
  bool findSnapshot(const Snapshot* snapshot) const;
  void removeEntry(unsigned index);
  // Keeps the first snapshot only.
  void erase();

  // Hash over the name and the close hash codes of the snapshots.
  int closeHashCode() const;

  // Writes the bank file's text to out at once.
  void serialize(std::ostream& out) const;
  // The bank file's text, formatted in one buffer.
  std::string serialized() const;
  // The same text into text, in the room it already has where that is enough:
  // a string kept from one save to the next is formatted into without
  // allocating.
  void serialize(std::string& text) const;
  // The same text in pieces, one per range of snapshots, the ranges formatted
  // side by side by workers and the calling thread; joined in order they are
  // the text whatever the number of ranges. Each piece keeps its room from one
  // save to the next. An error in any range is thrown here once every range
  // has ended.
  void serialize(std::vector<std::string>& pieces, unsigned ranges, WorkerThreads& workers) const;
  // How many ranges are worth formatting side by side: one for a small bank,
  // at most four and no more than the machine runs at once.
  unsigned formattingRanges() const;
  // Load (full), merge (not full) or import (full and master) a bank file;
  // an import takes the running panel's slider ids from sliders. True when the
  // file's snapshots were taken as they are, false when they were adapted to
  // the first snapshot. On failure the bank is unchanged.
  bool deserialize(const BasicParser& parser, bool full, bool master,
                   const MasterSliders& sliders = {});

private:
  bool hasName(const std::string& snapshotName) const;
};
