/*
 * Pins the exact text SnapshotBank writes: the example bank against its fixture file, also when
 * written to a real file while a CommaLocale is held, the empty bank, one snapshot without
 * variables, the parameter section of each variable kind, and signature and user numbers as
 * unsigned 32-bit. The other tests require that writing in ranges, on worker threads, or into
 * strings and pieces that already held text yields the same bytes as one serialized call.
 * Parametrised rows carry factory functions, so each run builds fresh variables.
 */
#include "BankTestSupport.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "TestEnvironment.h"
#include "UserVariable.h"
#include "WorkerThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

using banktest::exampleBank;
using banktest::inRanges;
using banktest::readFile;
using banktest::serialized;

namespace {

// The fixture holds the byte-exact text expected from exampleBank.
const std::string EXAMPLE_FILE = std::string(BANK_FIXTURE_DIR) + "/example-bank.txt";

TEST(BankFile, ExampleBankIsWrittenByteForByte) {
  const std::string expected = readFile(EXAMPLE_FILE);
  // Counting exactly 60 newlines first stops the test if the fixture was truncated or replaced,
  // before the byte comparison runs.
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 60);
  EXPECT_EQ(serialized(*exampleBank()), expected);
}

TEST(BankFile, ExampleBankToARealFileUnderCommaLocale) {
  // comma lives until the end of the test, so serialize and both reads run while it exists; the
  // file must still equal the fixture.
  const CommaLocale comma;
  const std::string path = makeTempDir("bank") + "/snapshotBank.txt";
  {
    std::ofstream out(path);
    exampleBank()->serialize(out);
  }
  EXPECT_EQ(readFile(path), readFile(EXAMPLE_FILE));
}

TEST(BankFile, EmptyBankIsFourLines) {
  // With no snapshots the bank is its three header lines plus the blank line that ends each
  // section.
  EXPECT_EQ(serialized(SnapshotBank("7")), "[Bank]\nDataSignature = 7\nSnapshots = 0\n\n");
}

// A bank holding one snapshot without variables.
std::string oneEmptySnapshot(const std::string& bankName, const std::string& name, int signature,
                             const std::array<long, 3>& users) {
  SnapshotBank bank(bankName);
  auto empty = std::make_unique<Snapshot>(name);
  empty->signature(signature);
  for (int i = 0; i < 3; ++i)
    empty->user(i, users[static_cast<size_t>(i)]);
  bank.add(std::move(empty));
  return serialized(bank);
}

TEST(BankFile, SnapshotWithoutVariablesHasNoParameterSection) {
  // Parameters = 0 is written and no parameter section follows the snapshot's user lines.
  EXPECT_EQ(oneEmptySnapshot("7", "Empty", 7, {1, 2, 3}),
            "[Bank]\nDataSignature = 7\nSnapshots = 1\n\n"
            "[Snapshot1]\nName = Empty\nParameters = 0\nSignature = 7\n"
            "User1 = 1\nUser2 = 2\nUser3 = 3\n\n");
}

// The parameter section of the one variable of a one-snapshot bank.
std::string sectionOf(std::unique_ptr<AbstractVariable> variable) {
  SnapshotBank bank("1");
  auto snapshot = std::make_unique<Snapshot>("S");
  snapshot->elements.push_back(std::move(variable));
  bank.add(std::move(snapshot));
  const std::string text = serialized(bank);
  // Parameter sections are named after the snapshot, here S; if none is written, find returns npos
  // and substr throws std::out_of_range, which fails the test.
  return text.substr(text.find("[S.Param1]"));
}

std::unique_ptr<AbstractVariable> markedKey() {
  // marked is set after construction; as a plain function this fits Section::make just as the
  // captureless lambdas convert to it.
  auto status = std::make_unique<StatusValue>("k_3", 0.7f, SUBTYPE_KEYBOARD, 40001u);
  status->marked = true;
  return status;
}

// One table row: what names the generated test, make builds the variable and text is its whole
// expected section. make is a function because testing::Values copies rows and a unique_ptr cannot
// be copied.
struct Section {
  const char* what;
  std::unique_ptr<AbstractVariable> (*make)();
  const char* text;
};

class BankFileSections : public testing::TestWithParam<Section> {};

TEST_P(BankFileSections, WritesEveryKey) {
  // Each call to make builds a new variable, so repeated runs never share one.
  EXPECT_EQ(sectionOf(GetParam().make()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BankFileSections,
    testing::Values(
        Section{"combo",
                []() -> std::unique_ptr<AbstractVariable> {
                  // The StatusValue's value 2 is written as both range bounds and as Value, with
                  // its id 30001 as Id and Channel 0.
                  return std::make_unique<StatusValue>("c", 2.0f, SUBTYPE_COMBO, 30001u);
                },
                "[S.Param1]\nName = c\nType = 2\nSubType = 1\nId = 30001\nMarked = 0\n"
                "Channel = 0\nRange = 2 : 2\nValue = 2\n\n"},
        Section{"marked key", markedKey,
                "[S.Param1]\nName = k_3\nType = 2\nSubType = 2\nId = 40001\nMarked = 1\n"
                "Channel = 0\nRange = 0.7 : 0.7\nValue = 0.7\n\n"},
        Section{"vector",
                []() -> std::unique_ptr<AbstractVariable> {
                  // The vector size 8 becomes the upper range bound while Value stays 0.
                  return std::make_unique<RootVariable>("v", 8);
                },
                "[S.Param1]\nName = v\nType = 3\nSubType = -1\nId =  -1\nMarked = -1\n"
                "Channel = 0\nRange = 0 : 8\nValue = 0\n\n"},
        Section{"user",
                []() -> std::unique_ptr<AbstractVariable> {
                  // A user variable writes range 0 : 0 and its number 300 as Value.
                  return std::make_unique<UserVariable>("user1ID", 300);
                },
                "[S.Param1]\nName = user1ID\nType = 4\nSubType = -1\nId =  -1\nMarked = -1\n"
                "Channel = 0\nRange = 0 : 0\nValue = 300\n\n"},
        Section{"integer beyond six digits",
                []() -> std::unique_ptr<AbstractVariable> {
                  // -2147483647L - 1 gives the 32-bit minimum without a literal 2147483648, which
                  // does not fit a 32-bit long; all ten digits must appear in Range.
                  return std::make_unique<IntegerNumber>("n", -1, -2147483647L - 1, 1234567,
                                                         1000001);
                },
                "[S.Param1]\nName = n\nType = 0\nSubType = -1\nId =  -1\nMarked = -1\n"
                "Channel = -1\nRange = -2147483648 : 1234567\nValue = 1000001\n\n"},
        Section{"real beyond six digits",
                []() -> std::unique_ptr<AbstractVariable> {
                  // The expected text keeps all seven significant digits of 1234567 and 0.1234567,
                  // while -1e6 appears as -1e+06.
                  return std::make_unique<RealNumber>("r", 12, -1e6f, 1234567.0f, 0.1234567f);
                },
                "[S.Param1]\nName = r\nType = 1\nSubType = -1\nId =  -1\nMarked = -1\n"
                "Channel = 12\nRange = -1e+06 : 1234567\nValue = 0.1234567\n\n"}),
    [](const auto& row) { return banktest::testName(row.param.what); });

// Two variables that differ in one thing that is written before their value.
struct Neighbours {
  // Row for the neighbour tests: what names the test, and first and second build the two
  // variables, called afresh for each snapshot.
  const char* what;
  std::unique_ptr<AbstractVariable> (*first)();
  std::unique_ptr<AbstractVariable> (*second)();
};

std::unique_ptr<Snapshot> holding(const std::string& name, std::unique_ptr<AbstractVariable> v) {
  auto snapshot = std::make_unique<Snapshot>(name);
  snapshot->elements.push_back(std::move(v));
  return snapshot;
}

// The text of a bank holding only the snapshot, from its section on,
// numbered as the k-th snapshot.
std::string aloneAs(std::unique_ptr<Snapshot> snapshot, int k) {
  SnapshotBank bank("1");
  bank.add(std::move(snapshot));
  std::string text = serialized(bank);
  text.erase(0, text.find("[Snapshot1]"));
  // The numbered header "[Snapshot1]" is 11 characters, so replace swaps exactly it; for k = 2 the
  // text starts "[Snapshot2]". Parameter sections carry the snapshot name, not its number, so
  // nothing else needs renumbering.
  return text.replace(0, 11, "[Snapshot" + std::to_string(k) + "]");
}

class NeighbourSnapshots : public testing::TestWithParam<Neighbours> {};

// Each snapshot's text is what it has alone, whatever the snapshot before it.
TEST_P(NeighbourSnapshots, AreWrittenEachWithItsOwnText) {
  const Neighbours& row = GetParam();
  SnapshotBank bank("1");
  bank.add(holding("A", row.first()));
  bank.add(holding("B", row.second()));
  // C repeats the first variable after B, so anything carried over from a previous snapshot would
  // show up in B or in C.
  bank.add(holding("C", row.first()));
  EXPECT_EQ(serialized(bank),
            "[Bank]\nDataSignature = 1\nSnapshots = 3\n\n" + aloneAs(holding("A", row.first()), 1) +
                aloneAs(holding("B", row.second()), 2) + aloneAs(holding("C", row.first()), 3));
}

// A range starts afresh: a snapshot first in its range, or after another
// one, is written as in one piece.
TEST_P(NeighbourSnapshots, AreWrittenTheSameInAnyRanges) {
  const Neighbours& row = GetParam();
  SnapshotBank bank("1");
  for (const char* name : {"A", "B", "C", "D", "E"})
    bank.add(holding(name, name[0] % 2 ? row.first() : row.second()));
  const std::string whole = serialized(bank);
  // 9 ranges is more than the five snapshots.
  for (const unsigned ranges : {1u, 2u, 3u, 4u, 5u, 9u}) {
    SCOPED_TRACE(ranges);
    EXPECT_EQ(inRanges(bank, ranges), whole);
  }
}

std::unique_ptr<AbstractVariable> status(const char* name, enum subType type, unsigned id,
                                         bool marked) {
  auto value = std::make_unique<StatusValue>(name, 1.5f, type, id);
  value->marked = marked;
  return value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NeighbourSnapshots,
    testing::Values(Neighbours{"name",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("n", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("m", 1, 0, 9, 3);
                               }},
                    Neighbours{"longer name",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("n", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("n_long", 1, 0, 9, 3);
                               }},
                    Neighbours{"channel",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RealNumber>("r", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RealNumber>("r", -1, 0, 9, 3);
                               }},
                    Neighbours{"kind",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("v", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RealNumber>("v", 1, 0, 9, 3);
                               }},
                    Neighbours{"integer bound",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("n", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<IntegerNumber>("n", 1, 0, 10, 3);
                               }},
                    Neighbours{"sign of a zero bound",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RealNumber>("r", 1, 0.0f, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 // 0.0f and -0.0f compare equal with ==, yet each snapshot must
                                 // still be written with its own bound.
                                 return std::make_unique<RealNumber>("r", 1, -0.0f, 9, 3);
                               }},
                    Neighbours{"status mark",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return status("s", SUBTYPE_KEYBOARD, 7, false);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return status("s", SUBTYPE_KEYBOARD, 7, true);
                               }},
                    Neighbours{"status control",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return status("s", SUBTYPE_KEYBOARD, 7, false);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return status("s", SUBTYPE_COMBO, 8, false);
                               }},
                    Neighbours{"vector size",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RootVariable>("v", 4);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RootVariable>("v", 5);
                               }},
                    Neighbours{"same text, other value",
                               []() -> std::unique_ptr<AbstractVariable> {
                                 return std::make_unique<RealNumber>("r", 1, 0, 9, 3);
                               },
                               []() -> std::unique_ptr<AbstractVariable> {
                                 // Only Value differs here; everything written before it is the
                                 // same in both.
                                 return std::make_unique<RealNumber>("r", 1, 0, 9, 4);
                               }}),
    [](const auto& row) { return banktest::testName(row.param.what); });

// A string kept from an earlier text, longer or shorter, holds the new text alone.
TEST(BankFile, TextIntoAKeptStringReplacesWhatItHeld) {
  const auto big = exampleBank();
  SnapshotBank small("1");
  small.add(holding("A", std::make_unique<UserVariable>("u", 5)));
  // The string starts with 100000 'x' characters; after each serialize it must hold the new bank's
  // text and nothing else, whether the previous contents were longer or shorter.
  std::string text(100000, 'x');
  big->serialize(text);
  EXPECT_EQ(text, serialized(*big));
  small.serialize(text);
  EXPECT_EQ(text, serialized(small));
  big->serialize(text);
  EXPECT_EQ(text, serialized(*big));
}

TEST(BankFile, BanksInRangesAreWrittenAsInOnePiece) {
  const SnapshotBank empty("7");
  SnapshotBank single("7");
  single.add(holding("A", std::make_unique<RealNumber>("r", 1, 0, 9, 3)));
  const auto example = exampleBank();
  for (const SnapshotBank* bank :
       std::vector<const SnapshotBank*>{&empty, &single, example.get()}) {
    // 0 is among the counts, and it too must give the one-piece text, as must more ranges than the
    // bank has snapshots.
    for (const unsigned ranges : {0u, 1u, 2u, 3u, 8u}) {
      SCOPED_TRACE(bank->name + " in " + std::to_string(ranges));
      EXPECT_EQ(inRanges(*bank, ranges), serialized(*bank));
    }
  }
}

// Pieces kept from a text in more ranges, or fewer, hold the new text alone.
TEST(BankFile, TextIntoKeptPiecesReplacesWhatTheyHeld) {
  const auto big = exampleBank();
  for (int k = 0; k < 6; ++k)
    big->add(
        banktest::gainVoices("Take" + std::to_string(k), 0.125f * static_cast<float>(k), k + 1));
  SnapshotBank small("1");
  small.add(holding("A", std::make_unique<UserVariable>("u", 5)));
  // Five pieces, each full of 'x', so the calls must both shrink the vector and overwrite what
  // each piece held.
  std::vector<std::string> pieces(5, std::string(100000, 'x'));
  // Three workers serve four ranges in the first call.
  WorkerThreads workers(3);
  const auto joined = [&pieces] {
    std::string text;
    for (const auto& piece : pieces)
      text += piece;
    return text;
  };
  big->serialize(pieces, 4, workers);
  // The vector ends with one piece per range written: four here.
  EXPECT_EQ(pieces.size(), 4u);
  EXPECT_EQ(joined(), serialized(*big));
  small.serialize(pieces, 3, workers);
  // The one-snapshot bank yields a single piece though three were asked for.
  EXPECT_EQ(pieces.size(), 1u);
  EXPECT_EQ(joined(), serialized(small));
  // Growing back from one piece to three must again give the full text.
  big->serialize(pieces, 3, workers);
  EXPECT_EQ(joined(), serialized(*big));
}

TEST(BankFile, SmallBankIsFormattedOnOneThread) {
  // Both the empty bank and the example bank stay on a single range.
  EXPECT_EQ(SnapshotBank("7").formattingRanges(), 1u);
  EXPECT_EQ(exampleBank()->formattingRanges(), 1u);
}

TEST(BankFile, SignatureAndUserNumbersAreUnsigned32Bit) {
  // The signature -1 prints as 4294967295 and the user number -2 as 4294967294, that is 2^32 - 2,
  // while 2147483647 and 0 are unchanged.
  EXPECT_EQ(oneEmptySnapshot("4294967295", "S", -1, {-2, 2147483647, 0}),
            "[Bank]\nDataSignature = 4294967295\nSnapshots = 1\n\n"
            "[Snapshot1]\nName = S\nParameters = 0\nSignature = 4294967295\n"
            "User1 = 4294967294\nUser2 = 2147483647\nUser3 = 0\n\n");
}

} // namespace
