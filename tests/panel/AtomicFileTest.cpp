/*
 * Exercises writeFileAtomically, which writes one text or a list of pieces to a path and reports
 * success. Each test works in a fresh temporary folder and uses entries to check that nothing is
 * left beside the file, whether the write succeeds, fails or is cut short by a size limit. The
 * cases cover the longest names a folder takes and writes through symbolic links, where the target
 * is replaced and the links remain.
 */
#include "AtomicFile.h"
#include "FileTestHelpers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts every entry in the folder, hidden ones too; one entry means nothing was left beside the
// file.
size_t entries(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(AtomicFile, CreatesANewFile) {
  const std::string folder = makeTempDir("atomic");
  const std::string path = folder + "/bank.txt";
  ASSERT_TRUE(writeFileAtomically(path, "[Bank]\n"));
  EXPECT_EQ(readFile(path), "[Bank]\n");
  EXPECT_EQ(entries(folder), 1u);
}

TEST(AtomicFile, ReplacesTheOldFileAndKeepsItsMode) {
  const std::string folder = makeTempDir("atomic");
  const std::string path = folder + "/bank.txt";
  // The old text is longer than the new, so any leftover tail would show up in readFile.
  writeFile(path, "old contents that are longer than the new ones\n");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(writeFileAtomically(path, "new\n"));
  EXPECT_EQ(readFile(path), "new\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The replaced file's permissions carry over to the new one.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(folder), 1u);
}

// Pieces go in order, empty ones among them, more of them than one call of
// the system takes.
TEST(AtomicFile, PiecesAreWrittenInOrder) {
  const std::string folder = makeTempDir("atomic");
  const std::string path = folder + "/bank.txt";
  writeFile(path, "old\n");
  std::vector<std::string> pieces{"", "[Bank]\n", ""};
  std::string whole = "[Bank]\n";
  for (int k = 0; k < 3000; ++k) {
    // Every seventh piece (k = 0, 7, ...) has no newline, so the pieces must join with nothing
    // added between them.
    pieces.push_back(std::to_string(k) + (k % 7 ? "\n" : ""));
    whole += pieces.back();
    // An extra empty piece follows k = 0, 500, ..., 2500.
    if (k % 500 == 0)
      pieces.emplace_back();
  }
  ASSERT_TRUE(writeFileAtomically(path, pieces));
  EXPECT_EQ(readFile(path), whole);
  EXPECT_EQ(entries(folder), 1u);
  // An empty list still replaces the file, leaving it empty.
  ASSERT_TRUE(writeFileAtomically(path, std::vector<std::string>{}));
  EXPECT_EQ(readFile(path), "");
}

// Names up to the longest a folder takes are written and replaced, and no
// new file is left beside them.
TEST(AtomicFile, WritesTheLongestNamesTheFolderTakes) {
  for (const size_t length : {250u, 255u}) {
    const std::string folder = makeTempDir("atomic");
    // length counts the whole name, for example 255 = 251 'n' plus ".txt"; both writes must still
    // succeed at that length.
    const std::string path = folder + "/" + std::string(length - 4, 'n') + ".txt";
    ASSERT_TRUE(writeFileAtomically(path, "old\n")) << length;
    ASSERT_TRUE(writeFileAtomically(path, "new\n")) << length;
    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(entries(folder), 1u);
  }
}

TEST(AtomicFile, FailsInAFolderThatCannotExist) {
  const std::string folder = makeTempDir("atomic");
  writeFile(folder + "/plain", "a file, not a folder");
  // The path runs through a regular file, so nothing can be created there, and the file in the way
  // is left intact.
  EXPECT_FALSE(writeFileAtomically(folder + "/plain/bank.txt", "[Bank]\n"));
  EXPECT_EQ(readFile(folder + "/plain"), "a file, not a folder");
  EXPECT_EQ(entries(folder), 1u);
}

TEST(AtomicFile, PartialWriteLeavesTheOldFileAndNoTrace) {
  const std::vector<std::function<bool(const std::string&)>> writes{
      [](const std::string& path) { return writeFileAtomically(path, std::string(1000, 'x')); },
      [](const std::string& path) {
        return writeFileAtomically(
            path, std::vector<std::string>{"[Bank]\n", "", std::string(1000, 'x')});
      }};
  for (const auto& write : writes) {
    const std::string folder = makeTempDir("atomic");
    const std::string path = folder + "/bank.txt";
    writeFile(path, "old\n");
    bool written = true;
    {
      // The limit ends with this block, before the checks; both the single text (1000 bytes) and
      // the pieces (1007 bytes) exceed 64.
      FileSizeLimit limit(64);
      written = write(path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_EQ(entries(folder), 1u);
  }
}

TEST(AtomicFile, ReplacingAFolderFailsAndLeavesIt) {
  const std::string folder = makeTempDir("atomic");
  fs::create_directory(folder + "/bank.txt");
  // A folder at the path is not replaced.
  EXPECT_FALSE(writeFileAtomically(folder + "/bank.txt", "[Bank]\n"));
  EXPECT_TRUE(fs::is_directory(folder + "/bank.txt"));
  EXPECT_EQ(entries(folder), 1u);
}

TEST(AtomicFile, WritingThroughLinksKeepsThemAndReplacesTheirTarget) {
  const std::string folder = makeTempDir("atomic");
  fs::create_directory(folder + "/data");
  writeFile(folder + "/data/bank.txt", "old\n");
  // The relative link resolves against its own folder, and chained points at it, so the write must
  // follow two links.
  fs::create_symlink("data/bank.txt", folder + "/relative");
  fs::create_symlink(folder + "/relative", folder + "/chained");
  ASSERT_TRUE(writeFileAtomically(folder + "/chained", "new\n"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder + "/chained")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder + "/relative")));
  EXPECT_EQ(readFile(folder + "/data/bank.txt"), "new\n");
  // The target's folder also holds only the replaced file.
  EXPECT_EQ(entries(folder + "/data"), 1u);

  // A link to a file not yet there creates that file.
  fs::create_symlink(folder + "/data/later.txt", folder + "/dangling");
  ASSERT_TRUE(writeFileAtomically(folder + "/dangling", "later\n"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder + "/dangling")));
  EXPECT_EQ(readFile(folder + "/data/later.txt"), "later\n");
}

} // namespace
