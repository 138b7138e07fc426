/*
 * Checks the pure helpers behind handing arguments to a running instance. It covers the instance
 * name, the choice of the socket path and its length limit, building and parsing NUL-terminated
 * argument blocks, and turning document arguments into absolute paths. No socket or event loop is
 * involved.
 */
#include "HandOver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using Arguments = std::vector<std::string>;

TEST(HandOver, InstanceNameJoinsWithoutSeparators) {
  // The name is the program name and user name joined directly, with ".ipc" appended.
  EXPECT_EQ(instanceName("vorlaControl", "anna"), "vorlaControlanna.ipc");
}

TEST(HandOver, ServiceLivesInTheRuntimeFolderElseHome) {
  struct Case {
    std::string runtime, home, expected;
  };
  // The runtime folder is used only when it is absolute, and a trailing slash is not doubled.
  // Otherwise the home folder is used, and with both empty the result is the empty string, meaning
  // no service.
  const std::vector<Case> cases = {
      {"/run/user/1000", "/home/anna", "/run/user/1000/x.ipc.socket"},
      {"/run/user/1000/", "/home/anna", "/run/user/1000/x.ipc.socket"},
      {"", "/home/anna", "/home/anna/x.ipc.socket"},
      {"relative/run", "/home/anna", "/home/anna/x.ipc.socket"},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(handOverService("x.ipc", c.runtime, c.home), c.expected) << c.runtime;
}

TEST(HandOver, ServiceTooLongForASocketAddressIsNone) {
  const std::string instance = "x.ipc"; // the path adds "/" and ".socket"
  // Worked: "x.ipc" is 5 bytes, plus "/" and ".socket" makes 13. fits is 1 + (MAX - 14) bytes, so
  // the path totals MAX, and one more byte in the folder makes it too long.
  const std::size_t fixed = instance.size() + 1 + 7;
  const std::string fits = "/" + std::string(UNIX_SOCKET_PATH_MAX - fixed - 1, 'a');
  EXPECT_EQ(handOverService(instance, fits, "").size(), UNIX_SOCKET_PATH_MAX);
  EXPECT_EQ(handOverService(instance, fits + "a", ""), "");
}

TEST(HandOver, BlockTerminatesEveryArgumentAndTheList) {
  // Every argument is followed by a NUL and the list by one more; an empty list gives a single
  // NUL.
  EXPECT_EQ(buildHandOverBlock({"P", "D"}), "P\0D\0\0"s);
  EXPECT_EQ(buildHandOverBlock({}), "\0"s);
  EXPECT_EQ(buildHandOverBlock({"/bin/x", "with blank.tmc"}), "/bin/x\0with blank.tmc\0\0"s);
}

TEST(HandOver, BlockOfExactlyTheLimitIsBuiltOneMoreIsNot) {
  // One argument of n bytes gives a block of n + 2 bytes.
  const std::string longest(HANDOVER_BLOCK_MAX - 2, 'p');
  const auto block = buildHandOverBlock({longest});
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), HANDOVER_BLOCK_MAX);
  EXPECT_EQ(parseHandOverBlock(block->data(), block->size()), Arguments{longest});
  // One byte past the limit and the builder gives an empty result instead of a block.
  EXPECT_FALSE(buildHandOverBlock({longest + "p"}));
}

TEST(HandOver, ParseCases) {
  struct Case {
    std::string block;
    Arguments expected;
  };
  // Parsing stops at an empty argument, except in the first position, which is the program path. A
  // trailing piece without its NUL is dropped, but a terminated argument counts even when the
  // final list NUL is missing.
  const std::vector<Case> cases = {
      {"P\0D\0\0"s, {"P", "D"}},
      {"P\0\0D\0\0"s, {"P"}},  // an empty argument ends the list
      {"\0"s, {""}},           // no arguments at all: an empty program path
      {"\0D\0\0"s, {"", "D"}}, // an empty program path does not end it
      {"P\0with blank\0\0"s, {"P", "with blank"}},
      {"P\0D"s, {"P"}}, // unterminated rest
      {"P"s, {}},
      {""s, {}},
      {"P\0D\0"s, {"P", "D"}}, // missing final NUL
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseHandOverBlock(c.block.data(), c.block.size()), c.expected) << c.block;
}

TEST(HandOver, RoundTripKeepsUtf8AndBlanks) {
  const Arguments arguments = {"/usr/bin/vorlaControl", "/tmp/grüße dir/ä b.tmc", "x"};
  const auto block = buildHandOverBlock(arguments);
  ASSERT_TRUE(block);
  // Bytes pass through unchanged, so multibyte UTF-8 and blanks survive the round trip.
  EXPECT_EQ(parseHandOverBlock(block->data(), block->size()), arguments);
}

TEST(HandOver, DocumentPathsBecomeAbsolute) {
  struct Case {
    Arguments arguments, expected;
  };
  // The first argument, the program path, is left as it is even when relative. Later relative
  // arguments get the working folder in front, options and "--" stay, and a dash-led name after
  // "--" is treated as a document. Empty arguments stay empty.
  const std::vector<Case> cases = {
      {{"vorlaControl", "with blank.tmc"}, {"vorlaControl", "/work/dir/with blank.tmc"}},
      {{"./bin/p", "a/b.tmc", "/abs.tmc"}, {"./bin/p", "/work/dir/a/b.tmc", "/abs.tmc"}},
      {{"p", "-x", "d.tmc"}, {"p", "-x", "/work/dir/d.tmc"}},
      {{"p", "--", "-d.tmc"}, {"p", "--", "/work/dir/-d.tmc"}},
      {{"p", "", "d.tmc"}, {"p", "", "/work/dir/d.tmc"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(absoluteDocumentArguments(c.arguments, "/work/dir"), c.expected);
  // With "/" as the working folder the slash is not doubled.
  EXPECT_EQ(absoluteDocumentArguments({"p", "d"}, "/"), (Arguments{"p", "/d"}));
}
