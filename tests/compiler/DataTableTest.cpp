/*
 * Tests the data table part of the compiler. A fixture parses a lone data table into a fresh
 * VirtualMachine and requires end of input after it. Tests then read back the machine's signature
 * and user slots, the variables added to its table and the channels the parser recorded. Error
 * cases compare the full message, position included. A second fixture writes whole documents to
 * files and compiles them through compileDocument, to check how a document must start and what
 * stays in the machine when the compile fails.
 */
#include "CompileDocument.h"
#include "DocumentFile.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "TestEnvironment.h"
#include "TextCompiler.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compiles a data table on its own, as the start rule calls it in an
// ordinary document, into a machine that sends nowhere.
class DataTable : public testing::Test {
protected:
  // Matching EOF after the table makes any trailing text an error, so a case with extra tokens
  // fails here instead of passing. usedChannels is copied only after a successful parse; a
  // throwing compile leaves the copy from the last good one.
  void compile(const std::string& text) {
    TextCompiler compiler(text);
    compiler.parser().datatable(nullptr, &machine);
    compiler.parser().match(antlr::Token::EOF_TYPE);
    usedChannels = compiler.parser().usedChannels;
  }

  // Runs compile inside compileError and returns the message that comes back, which the tests
  // compare whole, line and column included.
  std::string errorOf(const std::string& text) {
    return compileError([&] { compile(text); });
  }

  // Looks the name up and casts it to the expected variable class. A missing name and a variable
  // of another class both throw with the name, so a wrong kind fails the test instead of
  // dereferencing null.
  template <class Kind> const Kind& variable(const std::string& name) {
    const auto* found = dynamic_cast<const Kind*>(machine.findVar(name));
    if (!found)
      throw std::runtime_error("no variable of the expected kind: " + name);
    return *found;
  }

  // Each test gets its own machine, so no variables carry over from one case to the next. A test
  // that compiles twice on one fixture sees the variables of both compiles.
  VirtualMachine machine{"table.tmc", nullptr};
  std::vector<long> usedChannels;
};

struct ErrorCase {
  const char* text;
  const char* error;
};

// Each ErrorCase runs in a fresh DataTable fixture, so earlier cases leave no channels or names
// behind.
class DataTableErrors : public DataTable, public testing::WithParamInterface<ErrorCase> {};

TEST_P(DataTableErrors, StopTheCompileWithTheirTextAndPosition) {
  EXPECT_EQ(errorOf(GetParam().text), GetParam().error);
}

// Worked cases: a declaration or modifier without its ';' fails at the next token. User values
// above 256 fail (256 passes in the next test) and are printed as the number read, so 0300 shows
// as 300. Ranges are printed to six significant digits, so 1234567 shows as 1.23457e+06. v at
// channel 10 step 5 takes 10, 15 and 20, so b at 14 takes 14 and 15 and clashes on 15. A vector of
// 2 at 2147483647 would need 2147483648 and is refused. Modifiers must all come before the first
// declaration.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataTableErrors,
    testing::Values(
        ErrorCase{"datatable {\n  real x [0 : 1] = 0.5\n}", "line 3:1: unexpected token: }"},
        ErrorCase{"datatable {\n  int n [0 : 1] = 1 channel 4\n}", "line 3:1: unexpected token: }"},
        ErrorCase{"datatable {\n  user1 = 1\n}", "line 3:1: expecting ';', found '}'"},
        ErrorCase{"datatable {\n  user1 = 257;\n}", "line 2:11: invalid user1 specified 257"},
        ErrorCase{"datatable { user2 = 0300; }", "line 1:21: invalid user2 specified 300"},
        ErrorCase{"datatable { user3 = 1000; }", "line 1:21: invalid user3 specified 1000"},
        ErrorCase{"datatable {\n  user1 = 1;\n  user1 = 2;\n}",
                  "line 3:11: identifier 'user1ID' already used"},
        ErrorCase{"datatable { signature = 1; signature = 1; }",
                  "line 1:40: identifier 'signatureID' already used"},
        ErrorCase{"datatable { user1 = 300 }", "line 1:25: expecting ';', found '}'"},
        ErrorCase{"datatable { user1 = -3; }", "line 1:21: expecting natural number, found '-'"},
        ErrorCase{"datatable { int a [0 : 1] = 0; user1 = 1; }",
                  "line 1:32: expecting '}', found 'user1'"},
        ErrorCase{"datatable {\n  int k [5 : 1] = 3;\n}",
                  "line 2:7: invalid range specified [5 : 1]"},
        ErrorCase{"datatable {\n  real x [0.5 : -0.25] = 0;\n}",
                  "line 2:8: invalid range specified [0.5 : -0.25]"},
        ErrorCase{"datatable { real x [1234567 : 0.0000001] = 0; }",
                  "line 1:18: invalid range specified [1.23457e+06 : 1e-07]"},
        ErrorCase{"datatable { real x [2 : 1] = 9; }",
                  "line 1:18: invalid range specified [2 : 1]"},
        ErrorCase{"datatable {\n  int k [0 : 5] = 6;\n}",
                  "line 2:7: invalid default value (out of range) 6"},
        ErrorCase{"datatable { int k [0 : 5] = -1; }",
                  "line 1:17: invalid default value (out of range) -1"},
        ErrorCase{"datatable { real g [0 : 1] = 1.5; }",
                  "line 1:18: invalid default value (out of range) 1.5"},
        ErrorCase{"datatable {\n  int a [0 : 1] = 0 channel 5;\n  real b [0 : 1] = 0 channel 5;\n}",
                  "line 3:30: channel already used 5"},
        ErrorCase{"datatable {\n  vector 3 int v [0 : 9] = 0 channel 10 step 5;\n"
                  "  vector 2 int b [0 : 1] = 0 channel 14;\n}",
                  "line 3:16: channel already used 15"},
        ErrorCase{"datatable {\n  vector 3 int v [0 : 9] = 0 channel 10 step 5;\n"
                  "  int a [0 : 1] = 0 channel 15;\n}",
                  "line 3:29: channel already used 15"},
        ErrorCase{"datatable { vector 2 int v [0 : 1] = 0 channel 1 step 0; }",
                  "line 1:55: invalid step specified0"},
        ErrorCase{"datatable { int m [0 : 1] = 0.5; }", "line 1:30: unexpected token: ."},
        ErrorCase{"datatable { vector 0 real v [0 : 1] = 0; }",
                  "line 1:27: invalid dimension specified0"},
        ErrorCase{"datatable { vector 100001 real v [0 : 1] = 0; }",
                  "line 1:32: invalid dimension specified100001"},
        ErrorCase{"datatable { vector 65537 real v [0 : 1] = 0 channel 2147483647 step 32768; }",
                  "line 1:31: invalid channel value"},
        ErrorCase{"datatable { vector 2 int v [0 : 1] = 0 channel 2147483647; }",
                  "line 1:26: invalid channel value"},
        ErrorCase{"datatable { vector 2 real v [1 : 0] = 0; }",
                  "line 1:27: invalid range specified [1 : 0]"},
        ErrorCase{"datatable { user1 = 1; int user1ID [0 : 1] = 0; }",
                  "line 1:28: identifier 'user1ID' already used"},
        ErrorCase{"datatable {\n  vector 3 int v [0 : 9] = 0;\n  int v_1 [0 : 1] = 0;\n}",
                  "line 3:7: identifier 'v_1' already used"},
        ErrorCase{"datatable {\n  int v_1 [0 : 1] = 0;\n  vector 2 int v [0 : 1] = 0;\n}",
                  "line 3:16: identifier 'v_1' already used"},
        ErrorCase{"datatable { real x [0 : 1] = 0 mskip channel 3; }",
                  "line 1:38: expecting ';', found 'channel'"},
        ErrorCase{"datatable { int n [0 : 1] = 0 channel 3 step 2; }",
                  "line 1:41: unexpected token: step"},
        ErrorCase{"datatable { vector real v [0 : 1] = 0; }",
                  "line 1:13: unexpected token: vector"},
        ErrorCase{"datatable { vector 3 bool v [0 : 1] = 0; }",
                  "line 1:13: unexpected token: vector"},
        ErrorCase{"datatable { real x [0 : 1] = 0;", "line 1:32: expecting '}', found ''"}));

TEST_F(DataTable, HoldsExactlyTheDeclaredVariables) {
  compile("datatable {\n"
          "  signature = 123456789;\n"
          "  user3 = 0;\n"
          "  user1 = 256;\n"
          "  real x [0 : 1] = 0.5;\n"
          "  int n [0 : 10] = 3 channel 7;\n"
          "  vector 3 int v [-5 : 9] = -1 channel 10 step 5;\n"
          "  vector 2 real w [-1 : 1] = 0.25 mskip;\n"
          "  vector 4 int q [0 : 1] = 1 channel 0;\n"
          "  real user2ID [2 : 2] = 2;\n"
          "}");

  // user1, user2 and user3 land in users[0] to users[2]. user2 is never set here, so its slot
  // keeps 0, and user3 = 0 is stored like any other value.
  EXPECT_EQ(machine.signature, 123456789);
  EXPECT_EQ(machine.users[0], 256);
  EXPECT_EQ(machine.users[1], 0);
  EXPECT_EQ(machine.users[2], 0);
  // Each modifier also adds a non-assignable UserVariable, named after it with ID appended, that
  // holds the same value.
  EXPECT_EQ(variable<UserVariable>("signatureID").value, 123456789);
  EXPECT_EQ(variable<UserVariable>("user1ID").value, 256);
  EXPECT_EQ(variable<UserVariable>("user3ID").value, 0);
  EXPECT_EQ(variable<UserVariable>("user1ID").kind, KIND_USER);
  EXPECT_FALSE(variable<UserVariable>("user1ID").assignable);

  // x has no channel clause, so its channel is -1.
  const auto& x = variable<RealNumber>("x");
  EXPECT_EQ(x.channel, -1);
  EXPECT_EQ(x.minValue, 0.0f);
  EXPECT_EQ(x.maxValue, 1.0f);
  EXPECT_EQ(x.value, 0.5f);
  const auto& n = variable<IntegerNumber>("n");
  EXPECT_EQ(n.channel, 7);
  EXPECT_EQ(n.minValue, 0);
  EXPECT_EQ(n.maxValue, 10);
  EXPECT_EQ(n.value, 3);

  // A vector adds a root variable of its size plus one element per index, named v_0, v_1 and v_2.
  // Element i gets channel 10 + 5 * i, which gives 10, 15 and 20, and shares the range and
  // default.
  EXPECT_EQ(variable<RootVariable>("v").size, 3);
  EXPECT_EQ(variable<RootVariable>("v").kind, KIND_ROOT);
  for (int index = 0; index < 3; ++index) {
    const auto& element = variable<IntegerNumber>("v_" + std::to_string(index));
    EXPECT_EQ(element.channel, 10 + 5 * index);
    EXPECT_EQ(element.minValue, -5);
    EXPECT_EQ(element.maxValue, 9);
    EXPECT_EQ(element.value, -1);
  }
  // mskip leaves the elements without a channel, like a plain declaration without one.
  EXPECT_EQ(variable<RootVariable>("w").size, 2);
  for (const char* name : {"w_0", "w_1"}) {
    EXPECT_EQ(variable<RealNumber>(name).channel, -1);
    EXPECT_EQ(variable<RealNumber>(name).minValue, -1.0f);
    EXPECT_EQ(variable<RealNumber>(name).value, 0.25f);
  }
  // Without step the elements take consecutive channels from the given one: 0, 1, 2 and 3.
  EXPECT_EQ(variable<RootVariable>("q").size, 4);
  for (int index = 0; index < 4; ++index)
    EXPECT_EQ(variable<IntegerNumber>("q_" + std::to_string(index)).channel, index);
  // user2ID is free as an ordinary name because no user2 modifier took it.
  EXPECT_EQ(variable<RealNumber>("user2ID").value, 2.0f);

  // 3 modifiers, x, n, v with 3 elements, w with 2, q with 4, user2ID.
  EXPECT_EQ(machine.getTable().size(), 18u);
  // Channels are recorded in declaration order, with vector elements in index order. x and w add
  // none, and q's channel 0 counts like any other.
  EXPECT_EQ(usedChannels, (std::vector<long>{7, 10, 15, 20, 0, 1, 2, 3}));
}

// With no entries, the signature and all three user slots keep 0.
TEST_F(DataTable, EmptyLeavesTheMachineEmpty) {
  compile("datatable { }");
  EXPECT_TRUE(machine.getTable().empty());
  EXPECT_EQ(machine.signature, 0);
  EXPECT_EQ(machine.users, (std::array<long, 3>{0, 0, 0}));
}

// signature = 0 still creates signatureID, so a zero value counts as a declared modifier.
TEST_F(DataTable, ModifiersStandInAnyOrder) {
  compile("datatable { user2 = 2; signature = 0; user3 = 3; user1 = 1; }");
  EXPECT_EQ(machine.users, (std::array<long, 3>{1, 2, 3}));
  EXPECT_EQ(variable<UserVariable>("user2ID").value, 2);
  EXPECT_EQ(variable<UserVariable>("signatureID").value, 0);
}

// The dimension is refused before any element or root variable is added, so only a stays in the
// table.
TEST_F(DataTable, TooLargeVectorAllocatesNothing) {
  EXPECT_EQ(errorOf("datatable { int a [0 : 1] = 0; vector 2000000000 int v [0 : 1] = 0; }"),
            "line 1:54: invalid dimension specified2000000000");
  EXPECT_EQ(machine.getTable().size(), 1u);
}

// Elements are added one by one as their channels are checked. b_0 takes 1 and b_1 takes 2, then
// b_2 hits channel 3, held by a. b_0 and b_1 remain, and nothing from b_2 on is added.
TEST_F(DataTable, ElementChannelClashKeepsTheElementsBeforeIt) {
  EXPECT_EQ(
      errorOf("datatable { int a [0 : 1] = 0 channel 3; vector 5 int b [0 : 1] = 0 channel 1; }"),
      "line 1:55: channel already used 3");
  EXPECT_NE(machine.findVar("b_1"), nullptr);
  EXPECT_EQ(machine.findVar("b_2"), nullptr);
}

// 2147483645 + 2 * 1 is 2147483647, the last element's channel. The second compile on the same
// machine then fails its channel check before w's root variable is added.
TEST_F(DataTable, ElementChannelsReachTheLast32BitChannel) {
  compile("datatable { vector 3 real v [0 : 1] = 0 channel 2147483645; }");
  EXPECT_EQ(variable<RealNumber>("v_2").channel, 2147483647);
  EXPECT_EQ(errorOf("datatable { vector 65537 real w [0 : 1] = 0 channel 2147483647 step 32768; }"),
            "line 1:31: invalid channel value");
  EXPECT_EQ(machine.findVar("w"), nullptr);
}

// This is the largest accepted dimension: 100000 elements at step 2 end at 2 * 99999 = 199998, and
// the table holds the elements plus the root.
TEST_F(DataTable, LargestVectorBindsEveryElementChannel) {
  compile("datatable { vector 100000 int v [0 : 1] = 0 channel 0 step 2; }");
  ASSERT_EQ(usedChannels.size(), 100000u);
  EXPECT_EQ(usedChannels.back(), 199998);
  EXPECT_EQ(variable<IntegerNumber>("v_99999").channel, 199998);
  EXPECT_EQ(machine.getTable().size(), 100001u);
}

// While comma is alive, the message must still show 0.5 and 0.25 with a period.
TEST_F(DataTable, RealNumbersInMessagesIgnoreTheLocale) {
  const CommaLocale comma;
  EXPECT_EQ(errorOf("datatable { real x [0.5 : 0.25] = 0; }"),
            "line 1:18: invalid range specified [0.5 : 0.25]");
}

// A document written to a real file and compiled by the compile entry.
class Document : public testing::Test {
protected:
  // Compiles through the file path, so reading the file is part of each case.
  std::string errorOf(const std::string& text) {
    const std::string path = writeDocument(text);
    return compileError([&] { compileDocument(path, nullptr, &machine); });
  }

  VirtualMachine machine{"test.tmc", nullptr};
};

TEST_F(Document, EmptyEndsUnexpectedly) {
  EXPECT_EQ(errorOf(""), "line 1:1: unexpected end of file");
}

TEST_F(Document, MissingFileReadsAsEmpty) {
  EXPECT_EQ(compileError(
                [&] { compileDocument(makeTempDir("none") + "/missing.tmc", nullptr, &machine); }),
            "line 1:1: unexpected end of file");
}

// Leading blank lines and spaces count toward the position of the first token, and Window with a
// capital is not taken as the keyword.
TEST_F(Document, FirstTokenMustStartADocument) {
  EXPECT_EQ(errorOf("\n  page \"p\" { }"), "line 2:3: unexpected token: page");
  EXPECT_EQ(errorOf("Window \"w\" [1 : 1] { }"), "line 1:1: unexpected token: Window");
}

// Variables from the data table stay in the machine even though the compile fails on the
// misspelled keyword after it.
TEST_F(Document, DataTableMustBeFollowedByTheWindow) {
  EXPECT_EQ(errorOf("datatable { int a [0 : 1] = 0; }\nwindo \"w\" [1 : 1] { }"),
            "line 2:1: expecting \"window\", found 'windo'");
  EXPECT_NE(machine.findVar("a"), nullptr);
}

} // namespace
