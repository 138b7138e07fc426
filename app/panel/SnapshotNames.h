#pragma once

#include <string>

// Names of the snapshots a user adds or renames.
namespace snapshotnames {

// The name Add offers: stem (the translated "Snapshot") and the number.
std::string defaultName(const std::string& stem, int number);

// Throws std::runtime_error with a message for the user when a bank file
// cannot hold the name: empty, a blank at either end, "]" or a line end.
void check(const std::string& name);

} // namespace snapshotnames
