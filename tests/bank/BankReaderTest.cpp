/*
 * Tests SnapshotBank::deserialize. Each test builds a bank in memory and gives it text through a
 * BasicParser over a temporary file. The text is the fixture, an edited copy of it, or a bank
 * serialized here. The test then checks snapshot names, values, closeHashCode or the re-serialized
 * text. The two flags choose a full load (true) or a merge that appends from the file's second
 * snapshot (false), and a plain read or a master import that asks a MasterSliders lookup for
 * slider ids. Two tables cover how float bounds round and which files are refused; a refused file
 * must leave the bank byte for byte as it was.
 */
#include "BankTestSupport.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "TestEnvironment.h"
#include "UserVariable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using banktest::exampleBank;
using banktest::gainVoices;
using banktest::parse;
using banktest::replaceLine;
using banktest::serialized;

namespace {

// EXAMPLE is read once, before any test runs. Several tests expect serialize to reproduce it
// exactly, so the fixture must stay in the form serialize writes. The line numbers in the refusal
// messages below also count its lines.
const std::string EXAMPLE_FILE = std::string(BANK_FIXTURE_DIR) + "/example-bank.txt";
const std::string EXAMPLE = banktest::readFile(EXAMPLE_FILE);

// Snapshot names in bank order, used to see which snapshots a load or merge kept, dropped or
// appended.
std::vector<std::string> namesOf(const SnapshotBank& bank) {
  std::vector<std::string> names;
  for (const auto& snapshot : bank.elements)
    names.push_back(snapshot->name);
  return names;
}

// A document with every kind: gain, voices, a combo box, a marked keyboard
// key, a vector and a user number.
std::unique_ptr<Snapshot> fullState(const std::string& name, float gain, long voices) {
  // gainVoices supplies gain, voices and user(0) = 7. Signature -1 is the value an unsigned text
  // of 4294967295 reads back as. user(2) is checked only against the written bank, so whatever it
  // stores must survive the round trip. 0.1234567 tests float digits in text, and "big" spans the
  // full signed 32-bit range.
  auto snapshot = gainVoices(name, gain, voices, 7);
  snapshot->signature(-1);
  snapshot->user(2, 4000000000L);
  snapshot->elements.push_back(std::make_unique<StatusValue>("mode", 2.0f, SUBTYPE_COMBO, 30001u));
  auto key = std::make_unique<StatusValue>("keys_3", 0.1234567f, SUBTYPE_KEYBOARD, 40001u);
  key->marked = true;
  snapshot->elements.push_back(std::move(key));
  snapshot->elements.push_back(std::make_unique<RootVariable>("vec", 3));
  snapshot->elements.push_back(std::make_unique<UserVariable>("signatureID", -1));
  snapshot->elements.push_back(
      std::make_unique<IntegerNumber>("big", -1, -2147483647L - 1, 2147483647L, 1234567));
  return snapshot;
}

// Three snapshots with the same layout, so a bank that starts with one fullState snapshot reads
// the file without adapting it.
std::unique_ptr<SnapshotBank> fullBank() {
  auto bank = std::make_unique<SnapshotBank>("4294967295");
  bank->add(fullState("Default", 0.5f, 8));
  bank->add(fullState("Soft", 0.1f, 16));
  bank->add(fullState("Loud", 1.0f, 1));
  return bank;
}

// Compares the fields every kind has, through both the float and the long conversion. It then
// compares kind-specific fields, choosing the cast by written.kind. SCOPED_TRACE puts the
// variable's name on every failure.
void expectSameVariable(const AbstractVariable& read, const AbstractVariable& written) {
  SCOPED_TRACE(written.name);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.kind, written.kind);
  EXPECT_EQ(read.channel, written.channel);
  EXPECT_EQ(read.min(), written.min());
  EXPECT_EQ(read.max(), written.max());
  EXPECT_EQ(static_cast<float>(read), static_cast<float>(written));
  EXPECT_EQ(static_cast<long>(read), static_cast<long>(written));
  if (written.kind == KIND_STATUS) {
    const auto& a = static_cast<const StatusValue&>(read);
    const auto& b = static_cast<const StatusValue&>(written);
    EXPECT_EQ(a.subType, b.subType);
    EXPECT_EQ(a.controlId, b.controlId);
    EXPECT_EQ(a.marked, b.marked);
  }
  if (written.kind == KIND_INTEGER) {
    EXPECT_EQ(static_cast<const IntegerNumber&>(read).minValue,
              static_cast<const IntegerNumber&>(written).minValue);
    EXPECT_EQ(static_cast<const IntegerNumber&>(read).maxValue,
              static_cast<const IntegerNumber&>(written).maxValue);
  }
  if (written.kind == KIND_ROOT) {
    EXPECT_EQ(static_cast<const RootVariable&>(read).size,
              static_cast<const RootVariable&>(written).size);
  }
}

// The target bank already holds a snapshot shaped like the file's first, so the load is not
// adapted and must return true. Equal hashes and equal re-serialized text together show that no
// field was lost.
TEST(BankReader, RoundTripRestoresEveryField) {
  const auto written = fullBank();
  const std::string path = banktest::writeTempFile(serialized(*written));
  SnapshotBank bank("4294967295");
  bank.add(fullState("Default", 0.0f, 1));
  // BasicParser is built on the path of the temp file. The arguments ask for a full load (true)
  // without a master import (false).
  EXPECT_TRUE(bank.deserialize(BasicParser(path), true, false));
  ASSERT_EQ(bank.size(), 3u);
  for (unsigned k = 0; k < 3; ++k) {
    const Snapshot& a = *bank.get(k);
    const Snapshot& b = *written->get(k);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.signature(), -1);
    // 7 is the user1 that fullState passes to gainVoices, which "Default", 0.0f and 1 in the
    // starting snapshot do not change.
    EXPECT_EQ(a.user(0), 7);
    EXPECT_EQ(a.user(2), b.user(2));
    ASSERT_EQ(a.size(), b.size());
    for (unsigned j = 0; j < a.size(); ++j)
      expectSameVariable(*a.get(j), *b.get(j));
  }
  EXPECT_EQ(bank.closeHashCode(), written->closeHashCode());
  EXPECT_EQ(serialized(bank), serialized(*written));
}

// The fixture, read into a bank whose first snapshot has the same layout, must serialize back to
// the identical bytes.
TEST(BankReader, ExampleFileLoadsAsItIs) {
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(BasicParser(EXAMPLE_FILE), true, false));
  EXPECT_EQ(serialized(bank), EXAMPLE);
}

TEST(BankReader, ReadsTheSameUnderCommaLocale) {
  // comma stays alive for the whole test, so both reading and serializing happen while it exists.
  // The gain of exactly 0.25 shows the decimal part was still read.
  const CommaLocale comma;
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(EXAMPLE), true, false));
  EXPECT_EQ(static_cast<float>(*bank.get(1)->get(0)), 0.25f);
  EXPECT_EQ(serialized(bank), EXAMPLE);
}

TEST(BankReader, CrlfCommentsExtraKeysAndOtherOrderReadLikeThePlainFile) {
  // Lines starting with "#" or ";" and a blank line come first. Every "\n" then becomes "\r\n", so
  // line ends, comments, an unknown section, an unknown key and section order must all leave the
  // result the same.
  std::string edited = "# saved by hand\r\n;another comment\r\n\r\n";
  // The second snapshot's sections first, then the rest.
  const size_t second = EXAMPLE.find("[Snapshot2]");
  const std::string reordered =
      EXAMPLE.substr(second) + "\n\n[Extra]\nKey = 1\n" + EXAMPLE.substr(0, second);
  for (char c : replaceLine(reordered, "Name = Soft", "Name = Soft\nColour = red"))
    edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(edited), true, false));
  EXPECT_EQ(serialized(bank), EXAMPLE);
}

TEST(BankReader, UnsignedFieldsReadBackTheirFullRange) {
  // Occurrence 2 picks the second snapshot's lines. The search is for "\nSignature", so the
  // DataSignature line never matches.
  std::string text = replaceLine(EXAMPLE, "Signature = 12345", "Signature = 4294967295", 2);
  text = replaceLine(text, "User2 = 0", "User2 = 2147483648", 2);
  text = replaceLine(text, "User3 = 0", "User3 = -5", 2);
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(text), true, false));
  EXPECT_EQ(bank.get(1)->signature(), -1);
  // File keys are numbered from 1 while user() counts from 0, so User2 is user(1). 2147483648
  // wraps to the smallest 32-bit value and 4294967295 wraps to -1, while a negative User3 is kept
  // as -5.
  EXPECT_EQ(bank.get(1)->user(1), -2147483647L - 1);
  EXPECT_EQ(bank.get(1)->user(2), -5);
}

TEST(BankReader, StatusIdReadsAsUnsigned) {
  // The bank starts empty and gets two snapshots, because a file with one snapshot is refused (see
  // oneSnapshot). "T" has no variables and is there only to make the count two.
  auto snapshot = std::make_unique<Snapshot>("S");
  snapshot->elements.push_back(std::make_unique<StatusValue>("s", 1.0f, SUBTYPE_TEXT, 0u));
  SnapshotBank written("1");
  written.add(std::move(snapshot));
  written.add(std::make_unique<Snapshot>("T"));
  const std::string text = replaceLine(serialized(written), "Id = 0", "Id = 4294967295");
  SnapshotBank bank("1");
  EXPECT_TRUE(bank.deserialize(parse(text), true, false));
  EXPECT_EQ(static_cast<const StatusValue*>(bank.get(0)->get(0))->controlId, 4294967295u);
}

// With full = false, the bank keeps its own first snapshot "Mine" and the file's first snapshot is
// skipped. Only "Soft" is appended, with its voices value 4.
TEST(BankReader, MergeAppendsTheFileFromItsSecondSnapshot) {
  SnapshotBank bank("12345");
  bank.add(gainVoices("Mine", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(EXAMPLE), false, false));
  EXPECT_EQ(namesOf(bank), (std::vector<std::string>{"Mine", "Soft"}));
  EXPECT_EQ(static_cast<long>(*bank.get(1)->get(1)), 4);
}

// Merging the one-snapshot file into a two-snapshot bank appends nothing, succeeds and leaves the
// hash as it was. The same file merged into a one-snapshot bank is refused (see the table below).
TEST(BankReader, MergeOfOneSnapshotIntoTwoChangesNothing) {
  const auto bank = exampleBank();
  const int hash = bank->closeHashCode();
  const std::string one = EXAMPLE.substr(0, EXAMPLE.find("[Snapshot2]"));
  EXPECT_TRUE(
      bank->deserialize(parse(replaceLine(one, "Snapshots = 2", "Snapshots = 1")), false, false));
  EXPECT_EQ(bank->closeHashCode(), hash);
}

// Only names arriving from the file are checked against the bank. Two "Default" snapshots already
// present stay, and "Fresh" is appended after them.
TEST(BankReader, MergeKeepsDuplicateNamesAlreadyInTheBank) {
  auto bank = exampleBank();
  bank->get(1)->name = "Default"; // renamed in the panel
  const std::string file = banktest::renameSnapshot(EXAMPLE, "Soft", "Fresh");
  EXPECT_TRUE(bank->deserialize(parse(file), false, false));
  EXPECT_EQ(namesOf(*bank), (std::vector<std::string>{"Default", "Default", "Fresh"}));
}

// Default of the running document: gain 0..1, voices 1..16, count 0..10 and
// a combo box; the file's document has count as a real and no combo box.
std::unique_ptr<SnapshotBank> adaptingBank() {
  // "Old" only makes the bank non-empty; it does not survive the load. The first snapshot's layout
  // differs from the file's, so the file is adapted to it.
  auto bank = std::make_unique<SnapshotBank>("12345");
  auto first = gainVoices("Default", 0.5f, 8);
  first->elements.push_back(std::make_unique<IntegerNumber>("count", 2, 0, 10, 5));
  first->elements.push_back(std::make_unique<RealNumber>("level", 5, -1.0f, 1.0f, 0.0f));
  first->elements.push_back(std::make_unique<StatusValue>("mode", 1.0f, SUBTYPE_COMBO, 30001u));
  bank->add(std::move(first));
  bank->add(gainVoices("Old", 0.5f, 8));
  return bank;
}

// The file's layout: wider bounds, count as a real, level as an integer, an extra "absent"
// variable, and mode as a marked text status with id 99. No signature is set.
std::unique_ptr<Snapshot> fileState(const std::string& name, float gain, long voices, float count) {
  auto snapshot = std::make_unique<Snapshot>(name);
  snapshot->elements.push_back(std::make_unique<RealNumber>("gain", 3, -10.0f, 10.0f, gain));
  snapshot->elements.push_back(std::make_unique<IntegerNumber>("voices", 4, -100, 100, voices));
  snapshot->elements.push_back(std::make_unique<RealNumber>("count", 2, 0.0f, 100.0f, count));
  snapshot->elements.push_back(std::make_unique<IntegerNumber>("level", 5, -9, 9, 9));
  snapshot->elements.push_back(std::make_unique<RealNumber>("absent", 6, 0.0f, 1.0f, 1.0f));
  auto mode = std::make_unique<StatusValue>("mode", 3.0f, SUBTYPE_TEXT, 99u);
  mode->marked = true;
  snapshot->elements.push_back(std::move(mode));
  return snapshot;
}

// Adapting drops the file's first snapshot ("Theirs") and keeps the bank's, and deserialize
// returns false. Each later snapshot is rebuilt in the first snapshot's order and bounds; "absent"
// is dropped, leaving five variables.
TEST(BankReader, AdaptingClampsToTheFirstSnapshotAndReturnsFalse) {
  SnapshotBank file("12345");
  file.add(fileState("Theirs", 0.0f, 0, 0.0f));
  file.add(fileState("High", 1.5f, 20, 7.9f));
  file.add(fileState("Low", -2.0f, -3, 0.0f));
  const auto bank = adaptingBank();
  EXPECT_FALSE(bank->deserialize(parse(serialized(file)), true, false));
  // "High" and "Low" replace "Old" after the kept "Default".
  EXPECT_EQ(namesOf(*bank), (std::vector<std::string>{"Default", "High", "Low"}));
  const Snapshot& high = *bank->get(1);
  ASSERT_EQ(high.size(), 5u);
  EXPECT_EQ(static_cast<float>(*high.get(0)), 1.0f); // gain 1.5 -> 1
  EXPECT_EQ(static_cast<long>(*high.get(1)), 16);    // voices 20 -> 16
  EXPECT_EQ(static_cast<long>(*high.get(2)), 7);     // count 7.9 -> 7
  EXPECT_EQ(static_cast<float>(*high.get(3)), 1.0f); // integer 9 into real level -> 1
  // mode keeps the file's value 3, its subtype and its mark, but takes controlId 30001 from the
  // running first snapshot instead of 99.
  const auto& mode = static_cast<const StatusValue&>(*high.get(4));
  EXPECT_EQ(static_cast<float>(mode), 3.0f);
  EXPECT_EQ(mode.subType, SUBTYPE_TEXT);
  EXPECT_TRUE(mode.marked);
  EXPECT_EQ(mode.controlId, 30001u);
  EXPECT_EQ(high.get(2)->channel, 2);
  // fileState never sets a signature, so 12345 comes from the running first snapshot.
  EXPECT_EQ(high.signature(), 12345);
  const Snapshot& low = *bank->get(2);
  EXPECT_EQ(static_cast<float>(*low.get(0)), 0.0f); // -2 -> 0
  EXPECT_EQ(static_cast<long>(*low.get(1)), 1);     // -3 -> 1
  // The kept first snapshot still holds its own gain of 0.5.
  EXPECT_EQ(static_cast<float>(*bank->get(0)->get(0)), 0.5f);
}

TEST(BankReader, AnotherFirstNameAdaptsToo) {
  // The file has the bank's structure but its first snapshot is named "Start" instead of
  // "Default", and that name difference alone makes the load adapt and return false.
  const auto bank = adaptingBank();
  const std::string file = banktest::renameSnapshot(EXAMPLE, "Default", "Start");
  EXPECT_FALSE(bank->deserialize(parse(file), true, false));
  EXPECT_EQ(namesOf(*bank), (std::vector<std::string>{"Default", "Soft"}));
  EXPECT_EQ(static_cast<float>(*bank->get(1)->get(0)), 0.25f);
  // count is not in the file, so "Soft" gets the first snapshot's value 5.
  EXPECT_EQ(static_cast<long>(*bank->get(1)->get(2)), 5);
}

// A document compiled as a master panel: per integer or real variable a
// generated slider; the file comes from a document with more kinds, and its
// entries stand in another order than the panel's sliders.
TEST(BankReader, MasterImportTakesTheRunningSliderIds) {
  // The file holds every kind, in a fullState layout, while the bank's first snapshot holds only
  // "other".
  SnapshotBank file("4294967295");
  file.add(fullState("Default", 0.5f, 8));
  file.add(fullState("Soft", 0.25f, 4));
  SnapshotBank bank("4294967295");
  auto first = std::make_unique<Snapshot>("Default");
  first->elements.push_back(std::make_unique<IntegerNumber>("other", 1, 0, 1, 0));
  bank.add(std::move(first));
  // Slider names are the variable name plus "_mastergui". The ids 1 to 3 run opposite to the
  // file's order of gain, voices and big.
  const std::map<std::string, unsigned> panel = {
      {"big_mastergui", 1}, {"voices_mastergui", 2}, {"gain_mastergui", 3}};
  const MasterSliders sliders = [&](const std::string& name) -> std::optional<unsigned> {
    const auto found = panel.find(name);
    if (found == panel.end())
      return std::nullopt;
    return found->second;
  };
  // The extra argument is the lookup; it returns nullopt for any name the panel lacks.
  EXPECT_TRUE(bank.deserialize(parse(serialized(file)), true, true, sliders));
  ASSERT_EQ(bank.size(), 2u);
  const Snapshot& soft = *bank.get(1);
  std::vector<std::string> names;
  std::vector<unsigned> ids;
  for (const auto& variable : soft.elements) {
    names.push_back(variable->name);
    if (variable->kind == KIND_STATUS) {
      const auto& status = static_cast<const StatusValue&>(*variable);
      ids.push_back(status.controlId);
      EXPECT_EQ(status.subType, SUBTYPE_SLIDER);
      EXPECT_FALSE(status.marked);
    }
  }
  // Each integer or real that has a slider is followed by an unmarked slider status. The order
  // follows the file, so the ids come out as 3, 2, 1. The vector, the user variable and the file's
  // status entries are gone.
  EXPECT_EQ(names, (std::vector<std::string>{"gain", "gain_mastergui", "voices", "voices_mastergui",
                                             "big", "big_mastergui"}));
  EXPECT_EQ(ids, (std::vector<unsigned>{3, 2, 1}));
  // A slider's value copies its variable's: gain 0.25, and voices 4 as the float 4.0.
  EXPECT_EQ(static_cast<float>(*soft.get(1)), 0.25f);
  EXPECT_EQ(static_cast<float>(*soft.get(3)), 4.0f);
}

TEST(BankReader, MasterImportSkipsEntriesWithoutASlider) {
  SnapshotBank file("4294967295");
  file.add(fullState("Default", 0.5f, 8));
  file.add(fullState("Soft", 0.25f, 4));
  SnapshotBank bank("4294967295");
  bank.add(std::make_unique<Snapshot>("Default"));
  // Only voices has a slider, so every other entry is left out.
  const MasterSliders onlyVoices = [](const std::string& name) -> std::optional<unsigned> {
    if (name == "voices_mastergui")
      return 7u;
    return std::nullopt;
  };
  EXPECT_TRUE(bank.deserialize(parse(serialized(file)), true, true, onlyVoices));
  // Both snapshots, the first included, end up as voices plus its slider with id 7.
  for (const auto& snapshot : bank.elements) {
    ASSERT_EQ(snapshot->size(), 2u) << snapshot->name;
    EXPECT_EQ(snapshot->get(0)->name, "voices");
    EXPECT_EQ(static_cast<const StatusValue&>(*snapshot->get(1)).controlId, 7u);
  }
  EXPECT_EQ(static_cast<long>(*bank.get(1)->get(0)), 4);

  // Without a panel to ask, no entry has a slider.
  SnapshotBank none("4294967295");
  none.add(std::make_unique<Snapshot>("Default"));
  // Called without a lookup, the import still yields two snapshots, and "Soft" is left with no
  // entries.
  EXPECT_TRUE(none.deserialize(parse(serialized(file)), true, true));
  EXPECT_EQ(none.size(), 2u);
  EXPECT_EQ(none.get(1)->size(), 0u);
}

TEST(BankReader, UnknownKindIsSkipped) {
  // Type 9 on the second snapshot's first parameter is skipped whole, leaving only voices. The
  // refusal table shows that a skipped entry still needs a Value and a well-formed Range.
  std::string file = replaceLine(EXAMPLE, "Type = 1", "Type = 9", 2);
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(file), true, false));
  ASSERT_EQ(bank.get(1)->size(), 1u);
  EXPECT_EQ(bank.get(1)->get(0)->name, "voices");
}

TEST(BankReader, ColonThenNumberReadsAsZeroAndBound) {
  // An empty part before the colon reads as 0. A missing part after it is refused instead ("range
  // ending in colon").
  std::string file = replaceLine(EXAMPLE, "Range = 0 : 1", "Range = : 1", 2);
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  EXPECT_TRUE(bank.deserialize(parse(file), true, false));
  EXPECT_EQ(bank.get(1)->get(0)->min(), 0.0f);
  EXPECT_EQ(bank.get(1)->get(0)->max(), 1.0f);
}

TEST(BankReader, EmptyBankTakesTheFile) {
  // A full load into a bank with no snapshots has nothing to adapt to, so it takes the file as it
  // stands.
  SnapshotBank bank("12345");
  EXPECT_TRUE(bank.deserialize(parse(EXAMPLE), true, false));
  EXPECT_EQ(serialized(bank), EXAMPLE);
}

TEST(BankReader, LargestFloatBoundsReadBack) {
  // Each snapshot holds bounds at -FLT_MAX and FLT_MAX, a value at FLT_MAX and a status at
  // -FLT_MAX.
  const auto wide = [](const std::string& name) {
    auto snapshot = std::make_unique<Snapshot>(name);
    snapshot->elements.push_back(std::make_unique<RealNumber>("wide", 1, -FLT_MAX, FLT_MAX, 0.0f));
    snapshot->elements.push_back(std::make_unique<RealNumber>("top", 2, 0.0f, FLT_MAX, FLT_MAX));
    snapshot->elements.push_back(
        std::make_unique<StatusValue>("low", -FLT_MAX, SUBTYPE_SLIDER, 1u));
    return snapshot;
  };
  SnapshotBank written("7");
  written.add(wide("Default"));
  written.add(wide("Other"));
  const std::string text = serialized(written);
  // The largest float must be written in nine significant digits, which this text reads back as
  // exactly FLT_MAX.
  ASSERT_NE(text.find("Range = -3.4028235e+38 : 3.4028235e+38\n"), std::string::npos) << text;

  SnapshotBank bank("7");
  bank.add(wide("Default"));
  EXPECT_TRUE(bank.deserialize(parse(text), true, false));
  ASSERT_EQ(bank.size(), 2u);
  for (unsigned k = 0; k < 2; ++k)
    for (unsigned j = 0; j < 3; ++j)
      expectSameVariable(*bank.get(k)->get(j), *written.get(k)->get(j));
  EXPECT_EQ(serialized(bank), text);
}

// A bound as written in the file: read as the float it rounds to, or refused
// when it rounds beyond the largest float.
struct FloatBound {
  const char* what;
  const char* range;
  float lower;
  float upper;
  const char* refusal = nullptr; // nullptr: read
};

// Makes gtest print the Range line when a row fails, instead of the bytes of the struct.
void PrintTo(const FloatBound& row, std::ostream* out) { *out << row.range; }

class BankReaderFloatBounds : public testing::TestWithParam<FloatBound> {};

// A row with a refusal must throw that exact message. Any other row must read to the expected
// bounds. Text 1 below the threshold rounds down to FLT_MAX, the threshold itself is refused, and
// 1e-46 reads as 0 without any refusal.
TEST_P(BankReaderFloatBounds, RoundToTheNearestFloat) {
  const FloatBound& row = GetParam();
  const std::string text = replaceLine(EXAMPLE, "Range = 0 : 1", row.range);
  SnapshotBank bank("12345");
  bank.add(gainVoices("Default", 0.0f, 1));
  if (row.refusal) {
    try {
      bank.deserialize(parse(text), true, false);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), std::string(row.refusal));
    }
    return;
  }
  ASSERT_NO_THROW(bank.deserialize(parse(text), true, false));
  EXPECT_EQ(bank.get(0)->get(0)->min(), row.lower);
  EXPECT_EQ(bank.get(0)->get(0)->max(), row.upper);
}

// The largest float is 2^128 - 2^104; texts from 2^128 - 2^103 up round to
// an infinity (the tie goes to the even neighbour, 2^128).
INSTANTIATE_TEST_SUITE_P(
    Table, BankReaderFloatBounds,
    testing::Values(
        FloatBound{"as written", "Range = -3.4028235e+38 : 3.4028235e+38", -FLT_MAX, FLT_MAX},
        FloatBound{"nine digits", "Range = -3.40282347e+38 : 3.40282347e38", -FLT_MAX, FLT_MAX},
        FloatBound{"exactly the largest", "Range = 0 : 340282346638528859811704183484516925440",
                   0.0f, FLT_MAX},
        FloatBound{"just below the threshold",
                   "Range = -340282356779733661637539395458142568447 : "
                   "340282356779733661637539395458142568447",
                   -FLT_MAX, FLT_MAX},
        FloatBound{"below the threshold in exponent form",
                   "Range = 0 : 3.4028235677973366163753939545814256844e+38", 0.0f, FLT_MAX},
        FloatBound{"the threshold", "Range = 0 : 340282356779733661637539395458142568448", 0.0f,
                   0.0f, "invalid number at line 20"},
        FloatBound{"the negative threshold",
                   "Range = -3.40282356779733661637539395458142568448e38 : 1", 0.0f, 0.0f,
                   "invalid number at line 20"},
        FloatBound{"just above the threshold",
                   "Range = 0 : 3.4028235677973366163753939545814256845e38", 0.0f, 0.0f,
                   "invalid number at line 20"},
        FloatBound{"eight digits above", "Range = -3.4028236e+38 : 1", 0.0f, 0.0f,
                   "invalid number at line 20"},
        FloatBound{"far above", "Range = 0 : 1e39", 0.0f, 0.0f, "invalid number at line 20"},
        FloatBound{"below the smallest float", "Range = 1e-46 : 1", 0.0f, 1.0f}),
    [](const auto& row) { return banktest::testName(row.param.what); });

// Refusals: the message, and the bank exactly as it was.
struct Refusal {
  // file builds the text when the test runs. full and master are passed to deserialize. bank
  // builds the starting bank, exampleBank unless a row names another.
  const char* what;
  std::function<std::string()> file;
  bool full;
  bool master;
  std::string message;
  std::function<std::unique_ptr<SnapshotBank>()> bank = exampleBank;
};

class BankReaderRefusals : public testing::TestWithParam<Refusal> {};

// The hash and the serialized text are both taken before the call. Both must be equal afterwards,
// so a refused file may not change even part of the bank.
TEST_P(BankReaderRefusals, FailsAndLeavesTheBankUnchanged) {
  const Refusal& row = GetParam();
  const auto bank = row.bank();
  const int hash = bank->closeHashCode();
  const std::string before = serialized(*bank);
  const BasicParser parser = parse(row.file());
  try {
    bank->deserialize(parser, row.full, row.master);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), row.message);
  }
  EXPECT_EQ(bank->closeHashCode(), hash);
  EXPECT_EQ(serialized(*bank), before);
}

// The fixture unchanged; merged into exampleBank, its "Soft" collides with the bank's own.
std::string example() { return EXAMPLE; }

// Returns a function so the edit is made when the test runs. Prefixes match the start of a line,
// so "Range" alone finds the first Range line of any kind.
std::function<std::string()> edit(const std::string& prefix, const std::string& line,
                                  int occurrence = 1) {
  return [=] { return replaceLine(EXAMPLE, prefix, line, occurrence); };
}

// Cuts the text at the second snapshot and sets the header count to match, so the file is
// consistent but holds one snapshot.
std::string oneSnapshot() {
  return replaceLine(EXAMPLE.substr(0, EXAMPLE.find("[Snapshot2]")), "Snapshots = 2",
                     "Snapshots = 1");
}

// A bank with one snapshot laid out like the fixture's, for rows that must start from a single
// snapshot.
std::unique_ptr<SnapshotBank> oneDefault() {
  auto bank = std::make_unique<SnapshotBank>("12345");
  bank->add(gainVoices("Default", 0.0f, 1));
  return bank;
}

// The example with its second snapshot named like its first.
std::string twoDefaults() { return banktest::renameSnapshot(EXAMPLE, "Soft", "Default"); }

// The same with a third variable in the first snapshot: a different
// structure, so the file is adapted.
std::string twoDefaultsAdapted() {
  // Both calls use occurrence 1. The first rewrites the first snapshot's count, so the second then
  // finds the second snapshot's. Each snapshot then reads one variable, which differs from the two
  // in exampleBank and makes the load adapt.
  return replaceLine(replaceLine(twoDefaults(), "Parameters = 2", "Parameters = 1", 1),
                     "Parameters = 2", "Parameters = 1", 1);
}

// The example with its second snapshot named a]b and without variables, so
// that every section it names is there.
std::string bracketName() {
  return replaceLine(banktest::renameSnapshot(EXAMPLE, "Soft", "a]b"), "Parameters = 2",
                     "Parameters = 0", 2);
}

// Changes the second snapshot's first Type and puts the size as the upper part of its Range.
std::string vectorOfSize(const char* size) {
  return replaceLine(replaceLine(EXAMPLE, "Type = 1", "Type = 3", 2), "Range = 0 : 1",
                     std::string("Range = 0 : ") + size, 2);
}

// Line numbers count fixture lines: 20 is the first Range and 34 is the second Name. "012345" is
// refused as a different signature, not read as the number 12345. A count of
// 0.01e-9223372036854775808 passes as a number and is refused only as an invalid bank.
INSTANTIATE_TEST_SUITE_P(
    Table, BankReaderRefusals,
    testing::Values(
        Refusal{"load of one snapshot", oneSnapshot, true, false,
                "attempting to load invalid  bank"},
        Refusal{"merge of one snapshot into one", oneSnapshot, false, false,
                "attempting to load invalid  bank", oneDefault},
        Refusal{"load other signature", edit("DataSignature", "DataSignature = 12346", 1), true,
                false, "different bank signature"},
        Refusal{"merge other signature", edit("DataSignature", "DataSignature = 12346", 1), false,
                false, "different bank signature"},
        Refusal{"import other signature", edit("DataSignature", "DataSignature = 12346", 1), true,
                true, "different bank signature"},
        Refusal{"signature with leading zero", edit("DataSignature", "DataSignature = 012345"),
                true, false, "different bank signature"},
        Refusal{"no bank section", [] { return EXAMPLE.substr(EXAMPLE.find("[Snapshot1]")); }, true,
                false, "\"Bank\" or \"DataSignature\" not found"},
        Refusal{"more snapshots than sections", edit("Snapshots", "Snapshots = 3", 1), true, false,
                "\"Snapshot3\" or \"Name\" not found"},
        Refusal{"more parameters than sections", edit("Parameters", "Parameters = 3"), true, false,
                "\"Default.Param3\" or \"Name\" not found"},
        Refusal{"range of one part", edit("Range", "Range = 5"), true, false,
                "invalid range at line 20"},
        Refusal{"range of three parts", edit("Range", "Range = 1 : 2 : 3", 2), true, false,
                "invalid range at line 30"},
        Refusal{"range ending in colon", edit("Range", "Range = 0 :", 3), true, false,
                "invalid range at line 48"},
        Refusal{"skipped kind without value",
                [] { return replaceLine(edit("Type = 1", "Type = 9")(), "Value = 0.5", "V = 1"); },
                true, false, "\"Default.Param1\" or \"Value\" not found"},
        Refusal{"skipped kind with bad range",
                [] { return replaceLine(edit("Type = 1", "Type = 9")(), "Range", "Range = 1"); },
                true, false, "invalid range at line 20"},
        Refusal{"real value beyond float", edit("Value = 0.5", "Value = 1e39"), true, false,
                "invalid number at line 21"},
        Refusal{"real bound infinite", edit("Range = 0 : 1", "Range = 0 : inf"), true, false,
                "invalid number at line 20"},
        Refusal{"real bound overflowing", edit("Range = 0 : 1", "Range = -1e999 : 1"), true, false,
                "invalid number at line 20"},
        Refusal{"integer value beyond 32 bits", edit("Value = 8", "Value = 1e10"), true, false,
                "invalid number at line 31"},
        Refusal{"integer bound beyond 32 bits", edit("Range = 1 : 16", "Range = 1 : 2147483648"),
                true, false, "invalid number at line 30"},
        Refusal{"integer value nan", edit("Value = 4", "Value = nan"), true, false,
                "invalid number at line 59"},
        Refusal{"channel beyond 32 bits", edit("Channel = 3", "Channel = 3e9"), true, false,
                "invalid number at line 19"},
        Refusal{"signature beyond 32 bits", edit("Signature", "Signature = 4294967296", 2), true,
                false, "invalid number at line 36"},
        Refusal{"user number below 32 bits", edit("User1", "User1 = -2147483649"), true, false,
                "invalid number at line 9"},
        Refusal{"snapshot count beyond 32 bits", edit("Snapshots", "Snapshots = 1e20", 1), true,
                false, "invalid number at line 3"},
        Refusal{"snapshot count of a huge exponent",
                edit("Snapshots", "Snapshots = 12e9223372036854775807", 1), true, false,
                "invalid number at line 3"},
        Refusal{"snapshot count of a huge negative exponent",
                edit("Snapshots", "Snapshots = 0.01e-9223372036854775808", 1), true, false,
                "attempting to load invalid  bank"},
        Refusal{"type beyond 32 bits", edit("Type", "Type = 5e9"), true, false,
                "invalid number at line 15"},
        Refusal{"real default outside bounds", edit("Value = 0.5", "Value = 1.5"), true, false,
                "invalid default real"},
        Refusal{"integer max below min", edit("Range = 1 : 16", "Range = 16 : 1"), true, false,
                "invalid max integer"},
        Refusal{"integer default outside bounds", edit("Value = 8", "Value = 17"), true, false,
                "invalid default integer"},
        Refusal{"channel below -1", edit("Channel = 4", "Channel = -2"), true, false,
                "invalid channel value"},
        Refusal{"vector of size 0", [] { return vectorOfSize("0"); }, true, false,
                "invalid vector size"},
        Refusal{"load of a name holding a bracket", bracketName, true, false,
                "a snapshot name cannot hold \"]\" or a line end at line 34"},
        Refusal{"merge of a name holding a bracket", bracketName, false, false,
                "a snapshot name cannot hold \"]\" or a line end at line 34", oneDefault},
        Refusal{"import of a name holding a bracket", bracketName, true, true,
                "a snapshot name cannot hold \"]\" or a line end at line 34"},
        Refusal{"load of an empty name", edit("Name = Soft", "Name ="), true, false,
                "a snapshot needs a name at line 34"},
        Refusal{"load with a repeated name", twoDefaults, true, false,
                "snapshot Default already present", oneDefault},
        Refusal{"adapting with a repeated name", twoDefaultsAdapted, true, false,
                "snapshot Default already present"},
        Refusal{"merge of a name already present", example, false, false,
                "snapshot Soft already present"}),
    [](const auto& row) { return banktest::testName(row.param.what); });

} // namespace
