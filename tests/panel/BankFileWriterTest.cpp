/*
 * Tests that BankFileWriter saves a SnapshotBank's serialized text to a path, for banks from empty
 * to large. The file must equal serialized(), and the writer must report one thread per formatting
 * range of the bank. The folder must hold only the target file afterwards. A save over a larger
 * earlier file must leave none of its bytes behind. A failed save under a file size limit must
 * keep the old content and leave no other file in the folder.
 */
#include "BankFileWriter.h"
#include "FileTestHelpers.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "SnapshotBank.h"
#include "StatusValue.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A bank of snapshots of integers, reals and slider states, each snapshot
// with its own values.
std::unique_ptr<SnapshotBank> bankOf(int snapshots, int variables) {
  auto bank = std::make_unique<SnapshotBank>("12345");
  for (int k = 0; k < snapshots; ++k) {
    // The first snapshot is "Default" and the others are "Take 1", "Take 2" and so on, so names
    // stay distinct.
    auto snapshot = std::make_unique<Snapshot>(k == 0 ? "Default" : "Take " + std::to_string(k));
    for (int i = 0; i < variables; ++i) {
      const std::string name = "v" + std::to_string(i);
      // The step stays in 0..999 and differs per snapshot; for example k = 2, i = 4 gives (62 +
      // 28) % 1000 = 90, which becomes the real 90 / 999, about 0.09.
      const int step = (k * 31 + i * 7) % 1000;
      // Kinds rotate by i % 3 (integer, real, slider status), so any bank with three or more
      // variables holds each kind.
      if (i % 3 == 0)
        snapshot->elements.push_back(std::make_unique<IntegerNumber>(name, i, -5, 5000, step));
      else if (i % 3 == 1)
        snapshot->elements.push_back(
            std::make_unique<RealNumber>(name, i, -1.0f, 1.0f, static_cast<float>(step) / 999.0f));
      else
        snapshot->elements.push_back(std::make_unique<StatusValue>(
            name, static_cast<float>(step) / 7.0f, SUBTYPE_SLIDER, static_cast<unsigned>(i)));
    }
    bank->add(std::move(snapshot));
  }
  return bank;
}

// Counts the folder's direct entries, so any temporary file the writer left beside the target
// would raise the count above one.
size_t entries(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

struct Size {
  const char* what;
  int snapshots;
  int variables;
};

class BankFileWriterSizes : public testing::TestWithParam<Size> {};

// Small or large, on one thread or several, the file holds the bank's text;
// a save after a larger one holds its own text alone.
TEST_P(BankFileWriterSizes, WritesTheBanksText) {
  const Size& row = GetParam();
  const auto bank = bankOf(row.snapshots, row.variables);
  // The larger bank is saved first, so any tail of its longer text left in the file would break
  // the equality with the smaller bank's text.
  const auto larger = bankOf(row.snapshots + 200, row.variables + 20);
  const std::string folder = makeTempDir("bank-writer");
  const std::string path = folder + "/panel.snapshots.txt";
  BankFileWriter writer;
  ASSERT_TRUE(writer.save(*larger, path));
  ASSERT_TRUE(writer.save(*bank, path));
  EXPECT_EQ(readFile(path), bank->serialized());
  // The thread count is checked after the second save, so it must describe that save, not the
  // larger one.
  EXPECT_EQ(writer.threadsUsed(), bank->formattingRanges());
  EXPECT_EQ(entries(folder), 1u);
}

// The row's what becomes the test name suffix, e.g. WritesTheBanksText/large.
INSTANTIATE_TEST_SUITE_P(Table, BankFileWriterSizes,
                         testing::Values(Size{"empty", 0, 0}, Size{"one", 1, 3},
                                         Size{"small", 20, 10}, Size{"large", 400, 30},
                                         Size{"larger", 1000, 100}),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(BankFileWriter, LargeBankIsFormattedOnSeveralThreads) {
  const auto bank = bankOf(1000, 100);
  BankFileWriter writer;
  ASSERT_TRUE(writer.save(*bank, makeTempDir("bank-writer") + "/bank.txt"));
  // On a single core only the upper bound of four threads is checked.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(writer.threadsUsed(), 1u);
  }
  EXPECT_LE(writer.threadsUsed(), 4u);
}

// The file is replaced whole or not at all.
TEST(BankFileWriter, FailedWriteLeavesTheOldFileAndNoTrace) {
  const auto bank = bankOf(400, 30);
  const std::string folder = makeTempDir("bank-writer");
  const std::string path = folder + "/bank.txt";
  writeFile(path, "old\n");
  bool saved = true;
  {
    // The limit lives only inside this block, so reading the file afterwards is not constrained;
    // the 400 by 30 bank's text has to exceed 100000 bytes for the save to fail.
    FileSizeLimit limit(100000);
    saved = BankFileWriter().save(*bank, path);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(readFile(path), "old\n");
  // One entry means the old file stayed and no partial file remained.
  EXPECT_EQ(entries(folder), 1u);
}

} // namespace
