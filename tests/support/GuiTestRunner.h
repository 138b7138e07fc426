#pragma once

// Runs a windowed test program's tests: a private HOME, the X display (Xvfb
// in CI), assertions as test failures and an active event loop. The
// application object is the one set with wxApp::SetInstance or registered
// with wxIMPLEMENT_APP_NO_MAIN; with startApplication its OnInit runs first.
// A program that cannot connect to the display starts itself again a few
// times, unless restartOnDisplayFailure is false.
int runWindowedTests(int argc, char** argv, bool startApplication,
                     bool restartOnDisplayFailure = true);
