/*
 * These tests cover the snapshot name helpers. defaultName joins a stem and a number, and check
 * throws a runtime_error carrying a specific message for each refused name. A round trip writes a
 * bank with an accepted name to a file and parses it back, showing the name survives.
 */
#include "SnapshotNames.h"
#include "BasicParser.h"
#include "FileTestHelpers.h"
#include "RealNumber.h"
#include "SnapshotBank.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

TEST(SnapshotNames, DefaultNameIsTheStemAndTheNumber) {
  EXPECT_EQ(snapshotnames::defaultName("Snapshot", 1), "Snapshot1");
  EXPECT_EQ(snapshotnames::defaultName("Snapshot", 12), "Snapshot12");
}

struct RefusedName {
  const char* name;
  const char* message;
};

class RefusedNames : public testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNames, ExplainWhy) {
  try {
    snapshotnames::check(GetParam().name);
    // Reached only if check did not throw. Only runtime_error is caught; any other exception type
    // fails the test through gtest itself.
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNames,
    testing::Values(RefusedName{"", "a snapshot needs a name"},
                    RefusedName{" Soft", "snapshot name \" Soft\" begins or ends with a blank"},
                    RefusedName{"Soft ", "snapshot name \"Soft \" begins or ends with a blank"},
                    RefusedName{"\tSoft", "snapshot name \"\tSoft\" begins or ends with a blank"},
                    RefusedName{"Soft\r", "snapshot name \"Soft\r\" begins or ends with a blank"},
                    RefusedName{"So]ft", "a snapshot name cannot hold \"]\" or a line end"},
                    RefusedName{"So\nft", "a snapshot name cannot hold \"]\" or a line end"},
                    RefusedName{"So\rft", "a snapshot name cannot hold \"]\" or a line end"}));

// Every accepted name survives a save and a load of its bank.
class AcceptedNames : public testing::TestWithParam<const char*> {};

TEST_P(AcceptedNames, ReadBackFromABankFile) {
  const std::string name = GetParam();
  EXPECT_NO_THROW(snapshotnames::check(name));

  SnapshotBank bank("7");
  // Default comes first, so the name under test sits at index 1.
  for (const std::string& snapshotName : {std::string("Default"), name}) {
    auto snapshot = std::make_unique<Snapshot>(snapshotName);
    snapshot->elements.push_back(std::make_unique<RealNumber>("gain", 3, 0.0f, 1.0f, 0.25f));
    bank.add(std::move(snapshot));
  }
  std::ostringstream text;
  bank.serialize(text);
  const std::string path = makeTempDir("names") + "/bank.txt";
  writeFile(path, text.str());

  SnapshotBank loaded("7");
  // The loaded bank starts with a copy of Default. After parsing it must hold exactly two entries,
  // with the name at index 1 and the same closeHashCode as the written bank.
  loaded.add(bank.get(0)->clone());
  EXPECT_TRUE(loaded.deserialize(BasicParser(path), true, false));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded.get(1)->name, name);
  EXPECT_EQ(loaded.closeHashCode(), bank.closeHashCode());
}

INSTANTIATE_TEST_SUITE_P(Names, AcceptedNames,
                         testing::Values("Snapshot1", "a b", "[Soft", "x = y", "#1", ";",
                                         "Soft.Param1", "\xC3\xA9t\xC3\xA9"));

} // namespace
