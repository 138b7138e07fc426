/*
 * Helpers shared by the bank tests. They build the gain-and-voices example snapshots, turn a bank
 * into text in one piece or in ranges joined from worker threads, and write text to a temp file
 * wrapped in a BasicParser. They also edit fixture text line by line, rename a snapshot together
 * with its parameter headings, and turn descriptions into gtest names.
 */
#include "BankTestSupport.h"

#include "IntegerNumber.h"
#include "RealNumber.h"
#include "TestEnvironment.h"
#include "WorkerThreads.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace banktest {

std::unique_ptr<Snapshot> gainVoices(const std::string& name, float gain, long voices, long user1) {
  auto snapshot = std::make_unique<Snapshot>(name);
  // 12345 matches the "12345" signature the tests give their banks.
  snapshot->signature(12345);
  snapshot->user(0, user1);
  snapshot->user(1, 0);
  snapshot->user(2, 0);
  snapshot->elements.push_back(std::make_unique<RealNumber>("gain", 3, 0.0f, 1.0f, gain));
  snapshot->elements.push_back(std::make_unique<IntegerNumber>("voices", 4, 1, 16, voices));
  return snapshot;
}

std::unique_ptr<SnapshotBank> exampleBank() {
  auto bank = std::make_unique<SnapshotBank>("12345");
  bank->add(gainVoices("Default", 0.5f, 8));
  bank->add(gainVoices("Soft", 0.25f, 4, 1));
  return bank;
}

std::string serialized(const SnapshotBank& bank) {
  std::ostringstream out;
  bank.serialize(out);
  return out.str();
}

std::string inRanges(const SnapshotBank& bank, unsigned ranges) {
  std::vector<std::string> pieces;
  // The pieces are joined in vector order, so the result can be compared with serialized().
  WorkerThreads workers(2);
  bank.serialize(pieces, ranges, workers);
  std::string text;
  for (const auto& piece : pieces)
    text += piece;
  return text;
}

std::string writeTempFile(const std::string& text, const std::string& fileName) {
  const std::string path = makeTempDir("bank") + "/" + fileName;
  // Binary mode writes "\r\n" unchanged, which the CRLF test depends on.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out)
    throw std::runtime_error("cannot write " + path);
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

BasicParser parse(const std::string& text) { return BasicParser(writeTempFile(text)); }

std::string replaceLine(std::string text, const std::string& prefix, const std::string& replacement,
                        int occurrence) {
  size_t at = 0;
  for (int seen = 0;; ++at) {
    // Searching for "\n" plus the prefix matches only line starts, and never the text's first
    // line. occurrence counts from 1, and a missing line throws.
    at = text.find("\n" + prefix, at);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + prefix);
    if (++seen == occurrence)
      break;
  }
  const size_t start = at + 1;
  const size_t end = text.find('\n', start);
  // If the last line has no newline, end is npos and the line is replaced to the end of the text.
  return text.replace(start, end - start, replacement);
}

std::string renameSnapshot(std::string text, const std::string& from, const std::string& to) {
  // Only the first Name line is renamed, while every "[from.Param" heading is.
  text = replaceLine(text, "Name = " + from, "Name = " + to);
  const std::string heading = "[" + from + ".Param";
  for (auto at = text.find(heading); at != std::string::npos; at = text.find(heading, at))
    text.replace(at, heading.size(), "[" + to + ".Param");
  return text;
}

std::string testName(const char* what) {
  std::string name = what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

} // namespace banktest
