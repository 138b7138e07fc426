/*
 * Isolates test programs from the user's files and locale. TestEnvironment creates a mkdtemp
 * folder with .config and run inside it, points HOME and the XDG variables at them, and removes
 * the tree at the end. FreshHome and CommaLocale swap HOME or the locale for one scope and restore
 * the saved value on destruction. Toolkit assertions become gtest failures, in process through the
 * handler and in child programs by scanning their standard error.
 */
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string makeDir(const std::string& pattern) {
  std::string buffer = pattern;
  // mkdtemp replaces the trailing XXXXXX in place, so the buffer then holds the created path.
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("cannot create " + pattern);
  return buffer;
}

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
      << msg.utf8_str().data();
}

} // namespace

TestEnvironment::TestEnvironment() {
  const fs::path base = fs::temp_directory_path();
  m_home = makeDir((base / "vorla-test-XXXXXX").string());
  const std::string config = m_home + "/.config";
  const std::string runtime = m_home + "/run";
  fs::create_directories(config);
  fs::create_directories(runtime);
  // Owner-only access, as a runtime directory is expected to have.
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("HOME", m_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TestEnvironment::~TestEnvironment() {
  std::error_code ignored;
  fs::remove_all(m_home, ignored);
}

void installFailingAssertHandler() { wxSetAssertHandler(failOnAssert); }

void expectNoProgramAssertion(const std::string& errorOutput) {
  std::istringstream lines(errorOutput);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": assertion \"") != std::string::npos)
      ADD_FAILURE() << "toolkit assertion in a program under test: " << line;
  }
}

std::string makeTempDir(const std::string& prefix) {
  const char* home = std::getenv("HOME");
  return makeDir(std::string(home ? home : "/tmp") + "/" + prefix + "-XXXXXX");
}

FreshHome::FreshHome(const std::string& prefix) {
  const char* home = std::getenv("HOME");
  // With HOME unset, the destructor sets it to an empty string.
  m_previous = home ? home : "";
  setenv("HOME", makeTempDir(prefix).c_str(), 1);
}

FreshHome::~FreshHome() { setenv("HOME", m_previous.c_str(), 1); }

bool hasCommaLocale() {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied, because the next setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  const bool found = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_ALL, saved.c_str());
  return found;
}

CommaLocale::CommaLocale() {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  m_previous = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    ADD_FAILURE() << "locale de_DE.UTF-8 is not installed (scripts/test.sh generates it)";
    return;
  }
  std::locale::global(std::locale("de_DE.UTF-8"));
}

CommaLocale::~CommaLocale() {
  // The C++ global goes first because installing a named locale there also sets the C locale; the
  // saved C locale is restored last.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, m_previous.c_str());
}
