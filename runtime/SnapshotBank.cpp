/*
 * Keeps a panel's snapshots in order with unique names, and writes or reads the whole bank file.
 * Writing formats a [Bank] head and then each snapshot's sections, either into one buffer or into
 * several ranges formatted side by side on WorkerThreads. formatSnapshots restarts fixed-text
 * reuse at each range, so the ranges need nothing from each other. Reading builds every snapshot
 * first and only then changes the bank. When the structure hashes of the two first snapshots
 * differ, the file's snapshots are rebuilt as clones of the bank's first snapshot that carry the
 * file's values.
 */
#include "SnapshotBank.h"

#include "BankField.h"
#include "BankText.h"
#include "BasicParser.h"
#include "DEKHash.h"
#include "IntegerNumber.h"
#include "NumberText.h"
#include "StatusValue.h"
#include "WorkerThreads.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using SnapshotList = std::vector<std::unique_ptr<Snapshot>>;

std::runtime_error duplicateName(const std::string& name) {
  return std::runtime_error("snapshot " + name + " already present");
}

// Refuses new snapshots whose names are among the kept ones or repeat each
// other.
void checkNewNames(std::set<std::string> kept, const SnapshotList& added) {
  for (const auto& snapshot : added)
    if (!kept.insert(snapshot->name).second)
      throw duplicateName(snapshot->name);
}

// Applies the upper bound first and then the lower, so the lower bound wins if the two ever cross.
float clampFloat(float x, const AbstractVariable& target) {
  x = std::min(x, target.max());
  return std::max(x, target.min());
}

// Sets one variable of a clone of the first snapshot from the file's value,
// limited to the clone's bounds.
void adaptVariable(std::unique_ptr<AbstractVariable>& target, const AbstractVariable& source) {
  // An integer target takes an integer source as it is, or a real source clamped first. A real 7.9
  // into 0..5 becomes 5, and -2.5 becomes 0. Other pairings of kinds leave the target untouched.
  if (target->kind == KIND_INTEGER && (source.kind == KIND_INTEGER || source.kind == KIND_REAL)) {
    auto& number = static_cast<IntegerNumber&>(*target);
    long v = source.kind == KIND_INTEGER
                 ? static_cast<long>(source)
                 : truncateToLong(clampFloat(static_cast<float>(source), number));
    // Clamped again to the integer bounds, since an integer source may lie outside them.
    v = std::max(std::min(v, number.maxValue), number.minValue);
    number.set(v);
  } else if (target->kind == KIND_REAL &&
             (source.kind == KIND_INTEGER || source.kind == KIND_REAL)) {
    target->set(clampFloat(static_cast<float>(source), *target));
  } else if (target->kind == KIND_STATUS && source.kind == KIND_STATUS) {
    // The file's value, control kind and mark; the clone's control id.
    const auto& from = static_cast<const StatusValue&>(source);
    auto status = std::make_unique<StatusValue>(target->name, from.value, from.subType,
                                                static_cast<StatusValue&>(*target).controlId);
    status->marked = from.marked;
    // The variable is replaced rather than set, so the clone's list holds a new object and the old
    // StatusValue is destroyed.
    target = std::move(status);
  }
}

// Variables are matched by name, taking the first match in the clone. File variables without a
// match are ignored, and clone variables the file lacks keep the first snapshot's values.
void adaptSnapshot(Snapshot& clone, const Snapshot& source) {
  for (const auto& variable : source.elements) {
    const auto match = std::find_if(clone.elements.begin(), clone.elements.end(),
                                    [&](const auto& v) { return v->name == variable->name; });
    if (match != clone.elements.end())
      adaptVariable(*match, *variable);
  }
}

constexpr size_t HEAD_TEXT = 64;          // about what the [Bank] section takes
constexpr size_t RANGE_TEXT = 256 * 1024; // text worth a thread of its own
// The upper limit on ranges in formattingRanges.
constexpr size_t MOST_RANGES = 4;

// About what the sections of snapshots [first, last) take.
size_t expectedText(const SnapshotList& snapshots, size_t first, size_t last) {
  size_t variables = 0;
  for (size_t k = first; k < last; ++k)
    variables += snapshots[k]->size();
  // Estimates 160 characters per snapshot head and 144 per variable: 2 snapshots of 10 variables
  // give 320 + 2880 = 3200.
  return 160 * (last - first) + 144 * variables;
}

void formatHead(BankText& out, const std::string& name, size_t snapshots) {
  out << "[Bank]\nDataSignature = " << name << "\nSnapshots = ";
  out.integer(static_cast<long long>(snapshots)) << "\n\n";
}

// The sections of snapshots [first, last), numbered from first + 1. Each
// snapshot's text is its own, so a range needs nothing from the one before.
void formatSnapshots(BankText& out, const SnapshotList& snapshots, size_t first, size_t last) {
  // previous starts null in each range, so a range's first snapshot writes all of its fixed text
  // and never depends on another range's buffer.
  const Snapshot* previous = nullptr;
  for (size_t k = first; k < last; ++k) {
    const Snapshot& snapshot = *snapshots[k];
    out << "[Snapshot";
    out.integer(static_cast<long long>(k + 1))
        << "]\nName = " << snapshot.name << "\nParameters = ";
    out.integer(snapshot.size()) << "\nSignature = ";
    // The signature and user numbers are written as unsigned 32-bit values, so a negative stored
    // value appears in its unsigned form; Snapshot::deserialize reads them back as words.
    out.integer(static_cast<uint32_t>(snapshot.signature()));
    for (int i = 0; i < 3; ++i) {
      out << "\nUser";
      out.integer(i + 1) << " = ";
      out.integer(static_cast<uint32_t>(snapshot.user(i)));
    }
    out << "\n\n";
    snapshot.serialize(out, previous);
    previous = &snapshot;
  }
}

} // namespace

SnapshotBank::SnapshotBank(std::string name_) : SimpleContainer(std::move(name_)) {}

bool SnapshotBank::hasName(const std::string& snapshotName) const {
  return std::any_of(elements.begin(), elements.end(),
                     [&](const auto& s) { return s->name == snapshotName; });
}

// The duplicate is refused before the move, so after a throw the caller's pointer still owns the
// snapshot.
void SnapshotBank::add(std::unique_ptr<Snapshot>&& snapshot) {
  if (hasName(snapshot->name))
    throw duplicateName(snapshot->name);
  elements.push_back(std::move(snapshot));
}

// Compares names only, so a different snapshot object with the same name also counts as found.
bool SnapshotBank::findSnapshot(const Snapshot* snapshot) const { return hasName(snapshot->name); }

void SnapshotBank::removeEntry(unsigned index) {
  get(index); // refuses an index outside the list
  elements.erase(elements.begin() + index);
}

// An empty or one-element bank is left as it is.
void SnapshotBank::erase() {
  if (elements.size() > 1)
    elements.erase(elements.begin() + 1, elements.end());
}

// Each snapshot's close hash is appended as unsigned decimal text, so the snapshots' order
// matters.
int SnapshotBank::closeHashCode() const {
  std::string text = name;
  for (const auto& snapshot : elements)
    text += numtext::integer(static_cast<unsigned>(snapshot->closeHashCode()));
  return DEKHash(text);
}

// The whole text is built before any byte is written to the stream.
void SnapshotBank::serialize(std::ostream& out) const {
  const std::string text = serialized();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
}

std::string SnapshotBank::serialized() const {
  std::string text;
  serialize(text);
  return text;
}

void SnapshotBank::serialize(std::string& text) const {
  BankText out(text, HEAD_TEXT + expectedText(elements, 0, elements.size()));
  formatHead(out, name, elements.size());
  formatSnapshots(out, elements, 0, elements.size());
}

void SnapshotBank::serialize(std::vector<std::string>& pieces, unsigned ranges,
                             WorkerThreads& workers) const {
  const size_t count = elements.size();
  // ranges is limited to 1..count, yet stays 1 with no snapshots: with count 0, one range writes
  // just the head.
  ranges = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(ranges, count)));
  pieces.resize(ranges);
  workers.run(ranges, [this, &pieces, count, ranges](unsigned range) {
    // Integer arithmetic makes the ranges cover 0..count once and differ by at most one snapshot:
    // 10 snapshots in 3 ranges give [0,3), [3,6) and [6,10).
    const size_t first = count * range / ranges;
    const size_t last = count * (range + 1) / ranges;
    // Each range has its own BankText over its own string in pieces, and only range 0 writes the
    // head.
    BankText out(pieces[range], (range == 0 ? HEAD_TEXT : 0) + expectedText(elements, first, last));
    if (range == 0)
      formatHead(out, name, count);
    formatSnapshots(out, elements, first, last);
  });
}

unsigned SnapshotBank::formattingRanges() const {
  const size_t expected = HEAD_TEXT + expectedText(elements, 0, elements.size());
  // One range per RANGE_TEXT of expected text, and at least one: about 600 KiB gives 2, which is
  // then limited by the hardware threads and MOST_RANGES.
  const size_t worth = std::max<size_t>(1, expected / RANGE_TEXT);
  // hardware_concurrency returns 0 when the count is unknown; 1 is used then.
  const size_t running = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min({worth, running, MOST_RANGES}));
}

bool SnapshotBank::deserialize(const BasicParser& parser, bool full, bool master,
                               const MasterSliders& sliders) {
  const BasicParser::Section head = parser.section("Bank");
  // A file made for another signature is refused before any snapshot is read.
  if (head.field("DataSignature").value != name)
    throw std::runtime_error("different bank signature");
  const int32_t count = bankfield::toInt32(head.field("Snapshots"));

  SnapshotList read;
  // A merge skips the file's first snapshot and reads the rest; a load reads all of them.
  for (int32_t k = full ? 1 : 2; k <= count; ++k) {
    auto snapshot = std::make_unique<Snapshot>("");
    snapshot->deserialize(parser, "Snapshot" + std::to_string(k), master, sliders);
    read.push_back(std::move(snapshot));
  }
  // Counts what the bank would hold afterwards, which must be at least two snapshots.
  const size_t working = full ? read.size() : elements.size() + read.size();
  if (working < 2)
    throw std::runtime_error("attempting to load invalid  bank");

  // The file's snapshots are taken as they are for a merge, for an empty bank, or when the bank's
  // and the file's first snapshots have the same structure hash.
  const bool same = elements.empty() || !full ||
                    elements.front()->hashCode(master) == read.front()->hashCode(master);
  if (same) {
    std::set<std::string> kept;
    // A merge must not repeat the bank's names; a load replaces everything, so the file's names
    // are checked only against each other.
    if (!full)
      for (const auto& snapshot : elements)
        kept.insert(snapshot->name);
    checkNewNames(std::move(kept), read);
    // Cleared only after the name check, so a refused file leaves the bank as it was.
    if (full)
      elements.clear();
    std::move(read.begin(), read.end(), std::back_inserter(elements));
    return true;
  }

  // Another structure: clones of the first snapshot named like the file's
  // snapshots from the second on, with the file's values where they fit.
  SnapshotList adapted;
  // The file's first snapshot is dropped and the bank keeps its own. Each later one becomes a
  // clone of the bank's first, with the file's name and its matching values.
  for (size_t k = 1; k < read.size(); ++k) {
    auto clone = elements.front()->clone();
    clone->name = read[k]->name;
    adaptSnapshot(*clone, *read[k]);
    adapted.push_back(std::move(clone));
  }
  // Names are checked against the kept first snapshot and each other before erase, so a refusal
  // changes nothing.
  checkNewNames({elements.front()->name}, adapted);
  erase();
  std::move(adapted.begin(), adapted.end(), std::back_inserter(elements));
  return false;
}
