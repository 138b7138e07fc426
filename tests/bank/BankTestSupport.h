#pragma once

#include "BasicParser.h"
#include "Snapshot.h"
#include "SnapshotBank.h"

#include <memory>
#include <string>

namespace banktest {

// Default-like snapshot: real gain (channel 3, 0..1) then integer voices
// (channel 4, 1..16).
std::unique_ptr<Snapshot> gainVoices(const std::string& name, float gain, long voices,
                                     long user1 = 0);

// Bank 12345 holding Default (0.5, 8) and Soft (0.25, 4, user 1 = 1).
std::unique_ptr<SnapshotBank> exampleBank();

std::string serialized(const SnapshotBank& bank);
// The text formatted in the given number of ranges, its pieces joined.
std::string inRanges(const SnapshotBank& bank, unsigned ranges);

// Writes text to a new file in a fresh temporary folder; returns its path.
std::string writeTempFile(const std::string& text, const std::string& fileName = "bank.txt");
std::string readFile(const std::string& path);

// Parses text written to a real file.
BasicParser parse(const std::string& text);

// The file's text with every line that starts with prefix replaced.
std::string replaceLine(std::string text, const std::string& prefix, const std::string& replacement,
                        int occurrence = 1);

// The file's text with snapshot from (its Name line and its parameter
// sections) called to.
std::string renameSnapshot(std::string text, const std::string& from, const std::string& to);

// A test name made of the row's description.
std::string testName(const char* what);

} // namespace banktest
