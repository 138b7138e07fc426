/*
 * Checks that a snapshot built from a VirtualMachine's variable table is written and hashed in
 * table order. It also checks that a second snapshot survives serializing, parsing and
 * deserializing into a bank that already holds Default. copyOf clones each variable, and fileNames
 * collects the Name values from the written text.
 */
#include "BankTestSupport.h"
#include "DEKHash.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "StatusValue.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A snapshot of copies of the machine's variables, in table order.
std::unique_ptr<Snapshot> copyOf(const VirtualMachine& machine, const std::string& name) {
  auto snapshot = std::make_unique<Snapshot>(name);
  snapshot->signature(static_cast<int>(machine.signature));
  for (int i = 0; i < 3; ++i)
    snapshot->user(i, machine.users[static_cast<size_t>(i)]);
  for (const AbstractVariable* variable : machine.getTable())
    snapshot->elements.push_back(variable->clone());
  return snapshot;
}

std::vector<std::string> fileNames(const std::string& text) {
  std::vector<std::string> names;
  for (auto at = text.find("\nName = "); at != std::string::npos;
       at = text.find("\nName = ", at + 1)) {
    // 8 is the length of "\nName = ".
    const auto start = at + 8;
    names.push_back(text.substr(start, text.find('\n', start) - start));
  }
  return names;
}

TEST(MachineSnapshot, FileAndHashFollowTheTableOrder) {
  VirtualMachine machine("doc.tmc");
  machine.signature = 77;
  machine.addVar("a", std::make_unique<IntegerNumber>("a", 1, 0, 10, 3));
  machine.addVar("b", std::make_unique<RealNumber>("b", 2, 0.0f, 1.0f, 0.5f));
  machine.addVar("ab", std::make_unique<IntegerNumber>("ab", 3, 0, 10, 7));
  machine.addVar("m", std::make_unique<StatusValue>("m", 1.0f, SUBTYPE_COMBO, 30001u));

  SnapshotBank bank("77");
  bank.add(copyOf(machine, "Default"));
  const std::string text = banktest::serialized(bank);
  // Table order puts "ab" before "a", not the order the variables were added. The status value "m"
  // is written to the file but has no part in the close hash text.
  EXPECT_EQ(fileNames(text), (std::vector<std::string>{"Default", "ab", "a", "b", "m"}));
  EXPECT_EQ(bank.get(0)->closeHashCode(), DEKHash("Defaultab0010377a0010133b101200.5"));

  machine.getVar("ab")->set(9L);
  bank.add(copyOf(machine, "Nine"));
  SnapshotBank loaded("77");
  loaded.add(copyOf(machine, "Default"));
  // The loaded bank must end with Nine second, its first element holding 9, and the same close
  // hash as the bank it was written from.
  EXPECT_TRUE(loaded.deserialize(banktest::parse(banktest::serialized(bank)), true, false));
  EXPECT_EQ(static_cast<long>(*loaded.get(1)->get(0)), 9);
  EXPECT_EQ(loaded.closeHashCode(), bank.closeHashCode());
}

} // namespace
