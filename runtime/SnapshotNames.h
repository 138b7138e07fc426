#pragma once

#include <string>

// Names of snapshots: those a user adds or renames, and those a bank file
// holds.
namespace snapshotnames {

// The name Add offers: stem (the translated "Snapshot") and the number.
std::string defaultName(const std::string& stem, int number);

// Throws std::runtime_error with a message for the user when a bank file
// cannot hold the name: empty, a blank at either end, "]" or a line end.
void check(const std::string& name);

} // namespace snapshotnames
