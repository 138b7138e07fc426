/*
 * Tests wxLocalize, which resolves a file against a semicolon-separated list of folders and a
 * language and returns the first existing candidate path, or an empty string when there is none.
 * Each test builds files in fresh folders from makeTempDir and compares the path found with the
 * one expected. Within one folder, the LC_MESSAGES subfolders for the long and then the short
 * language form come first, then the language folders themselves, then the folder itself. Further
 * tests cover empty list entries, file names reduced to their last part, folders that share the
 * file's name, and an empty language falling back to the system language taken from the
 * environment.
 */
#include "Localize.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates a file with its folders.
void touch(const std::string& path) {
  // The parent folders are created first because an ofstream does not create them. Only the file's
  // existence matters, not its content.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << "book";
}

// Converts through UTF-8 in both directions so the tests compare plain std::string paths. An empty
// result means no candidate was found.
std::string localize(const std::string& dirs, const std::string& file, const std::string& lang) {
  return wxLocalize(wxString::FromUTF8(dirs), wxString::FromUTF8(file), wxString::FromUTF8(lang))
      .utf8_string();
}

// The candidates of one folder, in the order they are tried.
std::vector<std::string> candidates(const std::string& dir, const std::vector<std::string>& folders,
                                    const std::string& name) {
  // For example, dir "/t", folders {"de_DE", "de"} and name "f" give /t/de_DE/LC_MESSAGES/f,
  // /t/de/LC_MESSAGES/f, /t/de_DE/f, /t/de/f and /t/f. Every LC_MESSAGES candidate comes before
  // any plain language folder, and the bare folder comes last.
  std::vector<std::string> paths;
  for (const std::string& folder : folders)
    paths.push_back(dir + "/" + folder + "/LC_MESSAGES/" + name);
  for (const std::string& folder : folders)
    paths.push_back(dir + "/" + folder + "/" + name);
  paths.push_back(dir + "/" + name);
  return paths;
}

TEST(LocalizeTest, TriesTheCandidatesOfALanguageInOrder) {
  // Each row lists the long form first and then the short form the lookup falls back to. "de" has
  // one folder only, so it has three candidates instead of five.
  const struct {
    const char* lang;
    std::vector<std::string> folders; // long form first
  } cases[] = {{"de_DE", {"de_DE", "de"}}, {"de", {"de"}}, {"pt_BR", {"pt_BR", "pt"}}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.lang);
    const std::string dir = makeTempDir("loc");
    const std::vector<std::string> paths = candidates(dir, row.folders, "vorla.htb");
    // Each candidate is found when it alone exists.
    for (const std::string& path : paths) {
      // A fresh folder for each candidate guarantees that no other candidate exists beside it.
      const std::string single = makeTempDir("single");
      // The substring after dir keeps its leading "/", so the candidate is moved under the new
      // folder with the same relative path.
      const std::string moved = single + path.substr(dir.size());
      touch(moved);
      EXPECT_EQ(localize(single, "vorla.htb", row.lang), moved);
    }
    // With all of them, each one wins over those after it.
    for (const std::string& path : paths)
      touch(path);
    // Removing each winner after it is checked exposes the next one. Any candidate found out of
    // order fails the comparison.
    for (const std::string& path : paths) {
      EXPECT_EQ(localize(dir, "vorla.htb", row.lang), path);
      fs::remove(path);
    }
    // Once every candidate is removed, nothing is left to find.
    EXPECT_EQ(localize(dir, "vorla.htb", row.lang), "");
  }
}

TEST(LocalizeTest, AShortLanguageTriesNoOtherFolder) {
  const std::string dir = makeTempDir("loc");
  touch(dir + "/de_DE/LC_MESSAGES/vorla.htb");
  touch(dir + "/de_DE/vorla.htb");
  touch(dir + "/d/vorla.htb");
  // None of these files lies on the candidates of "de". The long form is not tried, and "d" shows
  // the name is not shortened any further.
  EXPECT_EQ(localize(dir, "vorla.htb", "de"), "");
  touch(dir + "/de/vorla.htb");
  EXPECT_EQ(localize(dir, "vorla.htb", "de"), dir + "/de/vorla.htb");
}

TEST(LocalizeTest, EveryCandidateOfAFolderWinsOverTheNextFolder) {
  // With an empty dir the candidates come out as relative paths starting with "/", ready to append
  // to first.
  for (const std::string& relative : candidates("", {"de_DE", "de"}, "vorla.htb")) {
    SCOPED_TRACE(relative);
    const std::string first = makeTempDir("first");
    const std::string second = makeTempDir("second");
    // The second folder holds its own best candidate. Any candidate of the first folder, even the
    // bare first/name, must still win, so folders are searched one at a time in list order.
    touch(second + "/de_DE/LC_MESSAGES/vorla.htb");
    EXPECT_EQ(localize(first + ";" + second, "vorla.htb", "de_DE"),
              second + "/de_DE/LC_MESSAGES/vorla.htb");
    touch(first + relative);
    EXPECT_EQ(localize(first + ";" + second, "vorla.htb", "de_DE"), first + relative);
  }
}

TEST(LocalizeTest, EmptyEntriesOfTheListBecomeTheRoot) {
  // A language naming a folder below the root makes the root's candidates
  // observable: "/" + language + "/" + name.
  const std::string dir = makeTempDir("root");
  touch(dir + "/vorla.htb");
  // Dropping the leading "/" from dir makes "/" + lang + "/" + name equal to dir + "/vorla.htb".
  // The file is therefore reached only when an empty entry stands for the root "/".
  const std::string lang = dir.substr(1);
  const std::string empty = makeTempDir("empty");
  // A trailing empty entry finds nothing, while a leading one or one between two separators finds
  // the root candidate. An empty list finds nothing either.
  EXPECT_EQ(localize(empty + ";", "vorla.htb", lang), "");
  EXPECT_EQ(localize(";" + empty, "vorla.htb", lang), dir + "/vorla.htb");
  EXPECT_EQ(localize(empty + ";;" + empty, "vorla.htb", lang), dir + "/vorla.htb");
  EXPECT_EQ(localize("", "vorla.htb", lang), "");
}

TEST(LocalizeTest, LooksUpTheFileByItsNameAlone) {
  const std::string dir = makeTempDir("loc");
  touch(dir + "/de/vorla.htb");
  // Only the last component of the given file name is used; any folder part, absolute or relative,
  // is ignored.
  EXPECT_EQ(localize(dir, "/some/where/else/vorla.htb", "de_DE"), dir + "/de/vorla.htb");
  EXPECT_EQ(localize(dir, "relative/vorla.htb", "de_DE"), dir + "/de/vorla.htb");
  EXPECT_EQ(localize(dir, "other.htb", "de_DE"), "");
}

TEST(LocalizeTest, AFolderOfTheNameIsNoFile) {
  const std::string dir = makeTempDir("loc");
  // A folder carrying the candidate's name is passed over, and the lookup goes on to the bare
  // file.
  fs::create_directories(dir + "/de_DE/LC_MESSAGES/vorla.htb");
  touch(dir + "/vorla.htb");
  EXPECT_EQ(localize(dir, "vorla.htb", "de_DE"), dir + "/vorla.htb");
}

// Sets an environment variable for its lifetime (unset when value is null).
class ScopedVariable {
public:
  // The old value is kept in an optional so that a variable that was unset is unset again, rather
  // than being restored as an empty string.
  ScopedVariable(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name))
      m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }
  // A copy would restore the variable a second time when it is destroyed.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(LocalizeTest, AnEmptyLanguageMeansTheSystemLanguage) {
  // The other locale variables are cleared so that LANG is the only one set. Its canonical form
  // drops the ".UTF-8" codeset, which gives "de_DE".
  const ScopedVariable all("LC_ALL", nullptr);
  const ScopedVariable messages("LC_MESSAGES", nullptr);
  const ScopedVariable language("LANGUAGE", nullptr);
  const ScopedVariable lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(GetSystemLanguageCanonical(), "de_DE");

  const std::string dir = makeTempDir("loc");
  touch(dir + "/de_DE/LC_MESSAGES/vorla.htb");
  touch(dir + "/fr/vorla.htb");
  touch(dir + "/vorla.htb");
  // An empty language uses the system's "de_DE", so its LC_MESSAGES candidate beats both the "fr"
  // folder and the bare file.
  EXPECT_EQ(localize(dir, "vorla.htb", ""), dir + "/de_DE/LC_MESSAGES/vorla.htb");
  EXPECT_EQ(localize(dir, "vorla.htb", "fr"), dir + "/fr/vorla.htb");
}

} // namespace
