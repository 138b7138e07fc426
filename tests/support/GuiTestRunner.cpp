#include "GuiTestRunner.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// A display server busy with many test programs starting at once can turn a
// connection away for a moment. The toolkit cannot be started twice in one
// process, so the program starts itself again, a few times at most.
void restartAfterDisplayFailure(const std::vector<std::string>& arguments) {
  const char* const key = "VORLA_TEST_DISPLAY_RETRY";
  const char* previous = std::getenv(key);
  const int attempt = previous ? std::atoi(previous) : 0;
  if (attempt >= 5)
    return;
  setenv(key, std::to_string(attempt + 1).c_str(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv("/proc/self/exe", argv.data());
}

} // namespace

int runWindowedTests(int argc, char** argv, bool startApplication, bool restartOnDisplayFailure) {
  const std::vector<std::string> arguments(argv, argv + argc);
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  const TestEnvironment environment;
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  if (!wxEntryStart(argc, argv)) {
    std::error_code ignored;
    std::filesystem::remove_all(environment.home(), ignored);
    if (restartOnDisplayFailure)
      restartAfterDisplayFailure(arguments);
    return 2;
  }
  int result = 2;
  if (!startApplication || wxTheApp->CallOnInit()) {
    installFailingAssertHandler();
    {
      wxEventLoop loop;
      wxEventLoopActivator activate(&loop);
      result = RUN_ALL_TESTS();
    }
    if (startApplication)
      wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return result;
}
