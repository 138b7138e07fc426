/*
 * Checks that after ReportAssertionsOnStandardError a failed wx assertion is printed to standard
 * error with its file, line, condition, message and function, and that the code after it keeps
 * running.
 */
#include "AssertReport.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// What the calls write to standard error.
template <typename Calls> std::string standardErrorOf(Calls&& calls) {
  const std::string path = makeTempDir("stderr") + "/text";
  // Flushing first keeps earlier buffered output out of the file; the saved duplicate lets dup2
  // restore the real standard error.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  if (!std::freopen(path.c_str(), "w", stderr))
    return "(no file)";
  calls();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

// A failed assertion is written out with its place, condition and message,
// and the code after it runs.
TEST(AssertReport, WritesTheAssertionToStandardErrorAndGoesOn) {
  bool wentOn = false;
  int line = 0;
  const std::string text = standardErrorOf([&] {
    ReportAssertionsOnStandardError();
    // The macro's own line, which the report must name.
    line = __LINE__ + 1;
    wxFAIL_COND_MSG("1 == 2", "the probe's message");
    wentOn = true;
    // Puts the test environment's handler back before the redirection ends.
    installFailingAssertHandler();
  });
  EXPECT_TRUE(wentOn);
  EXPECT_NE(text.find("AssertReportTest.cpp:" + std::to_string(line) + ":"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\"1 == 2\""), std::string::npos) << text;
  EXPECT_NE(text.find("the probe's message"), std::string::npos) << text;
  // Inside the lambda, the reported function name is operator().
  EXPECT_NE(text.find("operator()"), std::string::npos) << text;
}
