// The real programs start under a window manager and come to rest without a
// warning of the toolkit below: no widget is given less room than it needs.
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct StartCase {
  const char* name;
  const char* program;
  const char* window; // title pattern of its main window
};

void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }

const StartCase START_CASES[] = {
    {"Monitor", VORLA_SERVER_PROGRAM, "^vorlaServer.*"},
    {"Editor", VORLA_CONTROL_PROGRAM, "^vorlaControl   \\[ Untitled1\\.tmc \\]$"},
};

class ProgramStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, WritesNoGtkWarning) {
  Desktop desktop;
  RunningProgram program(GetParam().program, {}, desktop.environment());
  ASSERT_TRUE(desktop.x.waitForWindow(GetParam().window, 30s));
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(program.running());
  const std::string errors = program.errorOutput();
  EXPECT_EQ(errors.find("Gtk-CRITICAL"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Gtk-WARNING"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStart, testing::ValuesIn(START_CASES),
                         [](const testing::TestParamInfo<StartCase>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
