#pragma once

#include <string>

// A private HOME (and XDG folders) for one test program, removed at the end,
// so tests never touch the user's files nor each other's.
class TestEnvironment {
public:
  TestEnvironment();
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  const std::string& home() const { return m_home; }

private:
  std::string m_home;
};

// Installs an assertion handler that turns toolkit assertions into test
// failures instead of dialogs.
void installFailingAssertHandler();

// Fails the test for each toolkit assertion that a program under test wrote
// to its standard error (the programs report them there and go on).
void expectNoProgramAssertion(const std::string& errorOutput);

// A fresh empty folder below the test HOME.
std::string makeTempDir(const std::string& prefix = "tmp");

// Points HOME at a fresh empty folder below the test HOME for its lifetime,
// so that the configuration store starts empty.
class FreshHome {
public:
  explicit FreshHome(const std::string& prefix = "home");
  ~FreshHome();
  FreshHome(const FreshHome&) = delete;
  FreshHome& operator=(const FreshHome&) = delete;

private:
  std::string m_previous;
};

// True when the comma-decimal locale de_DE.UTF-8 is installed.
bool hasCommaLocale();

// Switches LC_ALL (C and C++ global locale) to de_DE.UTF-8 for its lifetime.
// Fails the current test when the locale is missing.
class CommaLocale {
public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

private:
  std::string m_previous;
};
