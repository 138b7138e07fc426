/*
 * Tests DEKHash, Snapshot's index and user-number checks, its two hashes and clone, and
 * SnapshotBank's add, find, remove, erase and bank hash. closeHashCode follows the snapshot name
 * and the text of each integer and real element, in element order. hashCode(false) follows the
 * name and the element names. The bank hash runs over the bank name and each snapshot's close
 * hash. gainVoices builds a snapshot with a real "gain" and an integer "voices", and bankOf fills
 * a bank with such snapshots.
 */
#include "Snapshot.h"
#include "BankTestSupport.h"
#include "DEKHash.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TestEnvironment.h"
#include "UserVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

using banktest::gainVoices;

namespace {

// Returns the message of a runtime_error thrown by action, or "no exception"; any other exception
// type passes through.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no exception";
}

TEST(DEKHash, KnownValues) {
  EXPECT_EQ(DEKHash(""), 0);
  EXPECT_EQ(DEKHash("a"), 65);
  EXPECT_EQ(DEKHash("abc"), 2083);
}

TEST(DEKHash, HighBytesCountAsNegative) {
  // Length 1 rotated by 5 is 32; 32 xor -23 (0xFFFFFFE9), masked to 31 bits.
  EXPECT_EQ(DEKHash("\xE9"), static_cast<int>((32u ^ 0xFFFFFFE9u) & 0x7FFFFFFFu));
  EXPECT_EQ(DEKHash("\xE9"), 2147483593);
}

// The text grows to 300 bytes, each i * 37 wrapped to a char and many of them high bytes, and the
// hash of every prefix must stay non-negative.
TEST(DEKHash, StaysWithinThirtyOneBits) {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += static_cast<char>(i * 37);
    const int h = DEKHash(text);
    EXPECT_GE(h, 0);
  }
}

// get throws when the index equals the size, and this includes index 0 of an empty snapshot.
TEST(SimpleContainer, GetChecksItsIndex) {
  Snapshot two("two");
  two.elements.push_back(std::make_unique<UserVariable>("a", 1));
  two.elements.push_back(std::make_unique<UserVariable>("b", 2));
  EXPECT_EQ(two.get(1)->name, "b");
  EXPECT_EQ(errorOf([&] { two.get(2); }), "invalid position requested: 2");
  const Snapshot empty("empty");
  EXPECT_EQ(errorOf([&] { empty.get(0); }), "invalid position requested: 0");
}

// Only indexes 0 to 2 are accepted. The failed calls leave user 2 at 7.
TEST(Snapshot, UserNumbersAreIndexedZeroToTwo) {
  Snapshot snapshot("s");
  snapshot.user(2, 7);
  EXPECT_EQ(snapshot.user(2), 7);
  EXPECT_EQ(errorOf([&] { snapshot.user(3, 1); }), "invalid user parameter number");
  EXPECT_EQ(errorOf([&] { snapshot.user(-1, 1); }), "invalid user parameter number");
  EXPECT_EQ(errorOf([&] { snapshot.user(3); }), "invalid user parameter number");
  EXPECT_EQ(snapshot.user(2), 7);
}

TEST(Snapshot, CloseHashOfOneRealIsTheHashOfItsText) {
  Snapshot snapshot("Default");
  snapshot.elements.push_back(std::make_unique<RealNumber>("vol", 3, 0.0f, 1.0f, 0.5f));
  EXPECT_EQ(snapshot.closeHashCode(), DEKHash("Defaultvol101300.5"));
  const CommaLocale comma;
  // The hash stays the same under CommaLocale, so the "0.5" in the hash text does not follow the
  // locale.
  EXPECT_EQ(snapshot.closeHashCode(), DEKHash("Defaultvol101300.5"));
}

TEST(Snapshot, CloseHashKeepsSixDigitText) {
  Snapshot snapshot("s");
  snapshot.elements.push_back(std::make_unique<IntegerNumber>("n", -1, 0, 1234567, 1000000));
  // The close hash takes the six-digit general text, so 1234567 appears as "1.23457e+06" and
  // 1000000 as "1e+06".
  EXPECT_EQ(snapshot.closeHashCode(), DEKHash("sn001.23457e+06-110000001e+06"));
}

// Signature, user numbers, StatusValue, RootVariable and UserVariable elements add nothing, so
// both hashes equal the hash of the name alone.
TEST(Snapshot, CloseHashIgnoresEverythingButIntegersAndReals) {
  Snapshot bare("Default");
  Snapshot busy("Default");
  busy.signature(99);
  busy.user(1, 5);
  busy.elements.push_back(std::make_unique<StatusValue>("s", 2.0f, SUBTYPE_COMBO, 30001u));
  busy.elements.push_back(std::make_unique<RootVariable>("v", 4));
  busy.elements.push_back(std::make_unique<UserVariable>("u", 3));
  EXPECT_EQ(bare.closeHashCode(), DEKHash("Default"));
  EXPECT_EQ(busy.closeHashCode(), DEKHash("Default"));
}

// 0.1234561 and 0.1234564 both print as "0.123456" and share a hash, while 0.1234574 prints as
// "0.123457".
TEST(Snapshot, SixDigitsDecideTheCloseHash) {
  const auto a = gainVoices("s", 0.1234561f, 8);
  const auto b = gainVoices("s", 0.1234564f, 8);
  const auto c = gainVoices("s", 0.1234574f, 8);
  EXPECT_EQ(a->closeHashCode(), b->closeHashCode());
  EXPECT_NE(a->closeHashCode(), c->closeHashCode());
}

// After swapping the two elements the structure hash still equals DEKHash("Defaultgainvoices"), so
// element names enter it in sorted order, not in element order.
TEST(Snapshot, SwapChangesCloseHashButNotStructureHash) {
  const auto original = gainVoices("Default", 0.5f, 8);
  auto swapped = original->clone();
  std::swap(swapped->elements[0], swapped->elements[1]);
  EXPECT_NE(swapped->closeHashCode(), original->closeHashCode());
  EXPECT_EQ(swapped->hashCode(false), original->hashCode(false));
  EXPECT_EQ(swapped->hashCode(false), DEKHash("Defaultgainvoices"));
}

TEST(Snapshot, RenameChangesBothHashes) {
  const auto original = gainVoices("Default", 0.5f, 8);
  auto renamed = original->clone();
  renamed->name = "Other";
  EXPECT_NE(renamed->closeHashCode(), original->closeHashCode());
  EXPECT_NE(renamed->hashCode(false), original->hashCode(false));
}

// The StatusValue "a" sorts ahead of "gain", while the UserVariable adds nothing. With true, no
// element names count at all.
TEST(Snapshot, StructureHashCountsStatusNamesUnlessMaster) {
  auto withStatus = gainVoices("Default", 0.5f, 8);
  withStatus->elements.push_back(std::make_unique<StatusValue>("a", 1.0f, SUBTYPE_SLIDER, 1u));
  withStatus->elements.push_back(std::make_unique<UserVariable>("signatureID", 1));
  EXPECT_EQ(withStatus->hashCode(false), DEKHash("Defaultagainvoices"));
  EXPECT_EQ(withStatus->hashCode(true), DEKHash("Default"));
  EXPECT_EQ(Snapshot("Default").hashCode(true), withStatus->hashCode(true));
}

// The copy must have its own elements: changing the copy's gain to 0.75 leaves the original at
// 0.5. The status value's marked flag must carry over, and so must the 12345 signature that
// gainVoices sets.
TEST(Snapshot, CloneIsADeepEqualCopy) {
  auto original = gainVoices("Default", 0.5f, 8, 3);
  auto status = std::make_unique<StatusValue>("k_3", 0.7f, SUBTYPE_KEYBOARD, 40001u);
  status->marked = true;
  original->elements.push_back(std::move(status));
  const auto copy = original->clone();
  EXPECT_EQ(copy->name, "Default");
  EXPECT_EQ(copy->signature(), 12345);
  EXPECT_EQ(copy->user(0), 3);
  EXPECT_EQ(copy->closeHashCode(), original->closeHashCode());
  EXPECT_EQ(copy->hashCode(false), original->hashCode(false));
  ASSERT_EQ(copy->size(), 3u);
  EXPECT_NE(copy->get(0), original->get(0));
  EXPECT_TRUE(static_cast<const StatusValue*>(copy->get(2))->marked);
  copy->get(0)->set(0.75f);
  EXPECT_EQ(static_cast<float>(*original->get(0)), 0.5f);
}

TEST(SnapshotBank, NewBankHashesItsName) {
  EXPECT_EQ(SnapshotBank("12345").closeHashCode(), DEKHash("12345"));
}

// The hash text is the bank name followed by each snapshot's close hash in decimal, in bank order.
TEST(SnapshotBank, HashRunsOverTheSnapshotsHashes) {
  const auto bank = banktest::exampleBank();
  const std::string text = "12345" + std::to_string(bank->get(0)->closeHashCode()) +
                           std::to_string(bank->get(1)->closeHashCode());
  EXPECT_EQ(bank->closeHashCode(), DEKHash(text));
}

// A refused add throws and leaves the caller's pointer still owning its snapshot. Names are
// case-sensitive, so "default" is accepted.
TEST(SnapshotBank, AddRefusesADuplicateNameAndLeavesItToTheCaller) {
  SnapshotBank bank("1");
  bank.add(gainVoices("Default", 0.5f, 8));
  auto again = gainVoices("Default", 0.5f, 8);
  EXPECT_EQ(errorOf([&] { bank.add(std::move(again)); }), "snapshot Default already present");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(bank.size(), 1u);
  bank.add(gainVoices("default", 0.5f, 8));
  EXPECT_EQ(bank.size(), 2u);
}

// Only an exact name matches; a trailing blank makes another name.
TEST(SnapshotBank, FindSnapshotComparesExactNames) {
  SnapshotBank bank("1");
  bank.add(gainVoices("Default", 0.5f, 8));
  const Snapshot same("Default");
  const Snapshot other("Default ");
  EXPECT_TRUE(bank.findSnapshot(&same));
  EXPECT_FALSE(bank.findSnapshot(&other));
}

std::unique_ptr<SnapshotBank> bankOf(std::initializer_list<const char*> names) {
  auto bank = std::make_unique<SnapshotBank>("1");
  for (const char* name : names)
    bank->add(gainVoices(name, 0.5f, 8));
  return bank;
}

// Later snapshots shift down. An index at or past the size throws and leaves the bank and its hash
// unchanged.
TEST(SnapshotBank, RemoveEntryClosesTheGap) {
  const auto bank = bankOf({"a", "b", "c"});
  bank->removeEntry(0);
  ASSERT_EQ(bank->size(), 2u);
  EXPECT_EQ(bank->get(0)->name, "b");
  const int before = bank->closeHashCode();
  EXPECT_EQ(errorOf([&] { bank->removeEntry(2); }), "invalid position requested: 2");
  EXPECT_EQ(bank->closeHashCode(), before);
}

TEST(SnapshotBank, RemoveEntryPastTheEnd) {
  const auto bank = bankOf({"a", "b", "c"});
  EXPECT_EQ(errorOf([&] { bank->removeEntry(3); }), "invalid position requested: 3");
  EXPECT_EQ(bank->size(), 3u);
}

// erase leaves only the first snapshot, which hashes like a bank built from "a" alone; an empty
// bank stays empty.
TEST(SnapshotBank, EraseKeepsTheFirstSnapshot) {
  const auto four = bankOf({"a", "b", "c", "d"});
  four->erase();
  EXPECT_EQ(four->size(), 1u);
  EXPECT_EQ(four->closeHashCode(), bankOf({"a"})->closeHashCode());
  const auto one = bankOf({"a"});
  one->erase();
  EXPECT_EQ(one->size(), 1u);
  SnapshotBank empty("e");
  empty.erase();
  EXPECT_EQ(empty.size(), 0u);
}

TEST(SnapshotBank, HashFollowsNameAndOrder) {
  const auto bank = bankOf({"a", "b"});
  const int before = bank->closeHashCode();
  std::swap(bank->elements[0], bank->elements[1]);
  EXPECT_NE(bank->closeHashCode(), before);
  std::swap(bank->elements[0], bank->elements[1]);
  EXPECT_EQ(bank->closeHashCode(), before);
  bank->name = "2";
  EXPECT_NE(bank->closeHashCode(), before);
}

// Only the element values reach the bank hash: setting snapshot b's voices to 9 changes it.
TEST(SnapshotBank, HashIgnoresSignatureAndUserNumbers) {
  const auto bank = bankOf({"a", "b"});
  const int before = bank->closeHashCode();
  bank->get(1)->signature(7);
  bank->get(1)->user(2, 9);
  EXPECT_EQ(bank->closeHashCode(), before);
  bank->get(1)->get(1)->set(9L);
  EXPECT_NE(bank->closeHashCode(), before);
}

} // namespace
