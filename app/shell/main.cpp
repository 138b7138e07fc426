/*
 * Program entry: passes argc and argv to the application runner and returns its exit code.
 */
#include "App.h"

int main(int argc, char** argv) { return runVorlaControl(argc, argv); }
