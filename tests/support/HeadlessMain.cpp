// main of the test programs that need no display: a console application
// object with an active event loop, so that sockets deliver their events.
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/init.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const TestEnvironment environment;
  wxInitializer initializer;
  if (!initializer.IsOk())
    return 2;
  installFailingAssertHandler();
  wxEventLoop loop;
  wxEventLoopActivator activate(&loop);
  return RUN_ALL_TESTS();
}
