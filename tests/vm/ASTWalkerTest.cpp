/*
 * Tests ASTWalker's statement execution, expression evaluation and error texts against a
 * VirtualMachine holding real, integer, vector, status and user variables, with trees written in
 * TreeBuilder's text form. Each WalkerTest owns a SocketIPC client, a TcpSink, and a machine and
 * walker bound to that client. Silent runs only change the machine; non-silent runs also send each
 * assignment to a variable with a channel, and the sink's collected bytes are compared exactly.
 * Table-driven suites cover arithmetic results, each also under a comma-decimal locale, and the
 * exact text of each error.
 */
#include "ASTWalker.h"

#include "CycleAST.h"
#include "EventPump.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "TcpSink.h"
#include "TestEnvironment.h"
#include "TestNames.h"
#include "TreeBuilder.h"
#include "UserVariable.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using Bytes = std::vector<unsigned char>;

using tree::statement;

// A machine with variables of every kind, run through its own client.
class WalkerTest : public testing::Test {
protected:
  // The ranges matter to the tests: n accepts 0 to 10, so 11 is refused; k's bound of 20000000
  // leaves room for the loop-limit tests; r (channel 7) and m (channel 3) send, while channel -1
  // sends nothing. v has elements v_0 to v_3 holding 10 to 13, but w has only w_0 and w_1, so w[2]
  // is not found.
  WalkerTest() {
    for (const char* name : {"a", "b", "c"})
      addReal(name, -1, -1e8f, 1e8f, 0.0f);
    addReal("x", -1, -1e9f, 1e9f, 0.0f);
    addReal("_u", -1, -10.0f, 10.0f, 7.0f);
    addReal("r", 7, -10.0f, 10.0f, 0.0f);
    addReal("q", -1, -10.0f, 10.0f, 0.0f);
    machine.addVar("n", std::make_unique<IntegerNumber>("n", -1, 0, 10, 0));
    machine.addVar("m", std::make_unique<IntegerNumber>("m", 3, -10, 10, 0));
    machine.addVar("k", std::make_unique<IntegerNumber>("k", -1, 0, 20000000, 0));
    machine.addVar("v", std::make_unique<RootVariable>("v", 4));
    for (int i = 0; i < 4; ++i)
      addReal("v_" + std::to_string(i), -1, -100.0f, 100.0f, static_cast<float>(10 + i));
    machine.addVar("w", std::make_unique<RootVariable>("w", 3));
    addReal("w_0", -1, 0.0f, 1.0f, 0.0f);
    addReal("w_1", -1, 0.0f, 1.0f, 0.0f);
    machine.addVar("s", std::make_unique<StatusValue>("s", 12.5f, SUBTYPE_SLIDER, 1u));
    machine.addVar("sig", std::make_unique<UserVariable>("sig", 42));
    // Appears in every sent message.
    machine.signature = 1234;
  }

  void TearDown() override {
    // Disconnects before the sink goes away, then flushes pending toolkit events so that none
    // reach the next test.
    client.disconnect();
    EventPump::flush();
  }

  void addReal(const std::string& name, long channel, float lo, float hi, float value) {
    machine.addVar(name, std::make_unique<RealNumber>(name, channel, lo, hi, value));
  }

  void set(const std::string& name, float value) { machine.getVar(name)->set(value); }
  float value(const std::string& name) const { return static_cast<float>(*machine.getVar(name)); }

  // statement wraps while and if trees in CycleAST the way the compiler does.
  void run(const std::string& spec, bool silent = true) {
    walker.exec(statement(spec), &machine, silent);
  }

  void connect() {
    ASSERT_TRUE(client.connect("127.0.0.1", sink.port()));
    // Pumps toolkit events until the sink has accepted the connection, so later sends have a
    // reader.
    ASSERT_TRUE(EventPump::until([&] { return sink.accepted() == 1; }));
  }

  // Waits a little so that anything sent by mistake would have arrived.
  Bytes received(size_t expected) {
    // The second wait succeeds only if more than expected arrived, which catches extra messages
    // within 100 ms.
    sink.waitForBytes(expected);
    sink.waitForBytes(expected + 1, std::chrono::milliseconds(100));
    return sink.bytes();
  }

  // Declared before machine and walker, which keep its address, so it is built before them and
  // destroyed after them.
  SocketIPC client;
  TcpSink sink;
  VirtualMachine machine{"doc", &client};
  ASTWalker walker{&client};
};

// Arithmetic, as x = chain; with a, b and c set first.
struct Arithmetic {
  const char* what;
  float a, b, c;
  const char* chain;
  float expected;
};

// A chain is an operand followed by operators whose children are their right-hand sides: "a - { b
// - { c } }" is 10 - (4 - 3) = 9, while "a - { b } - { c }" is 10 - 4 - 3 = 3. A number with a
// fraction is three nodes, as in "1 . 5".
const Arithmetic ARITHMETIC[] = {
    {"a - b - c groups right", 10, 4, 3, "a - { b - { c } }", 9},
    {"a - b plus c groups right", 10, 4, 3, "a - { b + { c } }", 3},
    {"parenthesised a - b, then - c", 10, 4, 3, "a - { b } - { c }", 3},
    {"a times b plus c", 10, 4, 3, "a * { b } + { c }", 43},
    {"a plus b times c", 10, 4, 3, "a + { b * { c } }", 22},
    {"a over b times c groups right", 12, 2, 3, "a / { b * { c } }", 2},
    {"a over b over c groups right", 12, 2, 3, "a / { b / { c } }", 18},
    {"negative number", 0, 0, 0, "- { 2 }", -2},
    {"minus a negative number", 0, 0, 0, "3 - { - { 2 } }", 5},
    {"fraction plus one", 0, 0, 0, "1 . 5 + { 1 }", 2.5f},
    {"nearest float", 0, 0, 0, "1234567 . 5", 1234567.5f},
    {"fraction rounded once", 0, 0, 0, "0 . 1", 0.1f},
    {"leading zeros kept", 0, 0, 0, "007 . 050", 7.05f},
    {"negative fraction", 0, 0, 0, "- { 0 . 25 }", -0.25f},
    {"3 less than 4", 0, 0, 0, "3 < { 4 }", 1},
    {"4 less than 3", 0, 0, 0, "4 < { 3 }", 0},
    {"2 equal to 2", 0, 0, 0, "2 == { 2 }", 1},
    {"2 not equal to 2", 0, 0, 0, "2 != { 2 }", 0},
    {"3 at most 3", 0, 0, 0, "3 <= { 3 }", 1},
    {"3 at least 4", 0, 0, 0, "3 >= { 4 }", 0},
    {"4 greater than 3", 0, 0, 0, "4 > { 3 }", 1},
    {"comparison applies last", 10, 4, 0, "a + { 1 } < { b * { 2 } }", 0},
    {"each step rounded to float32", 16777216, 1, 1, "a + { b } - { c }", 16777215},
    {"name with underscore", 0, 0, 0, "_u * { 2 }", 14},
    {"vector element", 0, 0, 0, "v { [ 2 }", 12},
    {"index truncated toward zero", 0, 0, 0, "v { [ 3 . 9 }", 13},
    {"negative index above -1", 0, 0, 0, "v { [ - { 0 . 5 } }", 10},
    {"index expression", 1, 0, 0, "v { [ a + { 1 } } + { 1 }", 13},
    {"vector root reads 0", 0, 0, 0, "v + { 1 }", 1},
    {"status value", 0, 0, 0, "s", 12.5f},
    {"user number", 0, 0, 0, "sig", 42},
    {"sqrt", 0, 0, 0, "sqrt { ( 16 }", 4},
    {"sin of an expression", 0, 0, 0, "sin { ( 0 } + { 1 }", 1},
    {"cos", 0, 0, 0, "cos { ( 0 }", 1},
    {"tan in double precision", 1, 0, 0, "tan { ( a }", static_cast<float>(std::tan(1.0))},
    {"function times two", 0, 0, 0, "sqrt { ( 9 } * { 2 }", 6},
};

class ArithmeticTest : public WalkerTest,
                       public testing::WithParamInterface<std::tuple<Arithmetic, bool>> {};

TEST_P(ArithmeticTest, AssignsTheExactFloat) {
  // Each row also runs under de_DE.UTF-8, whose decimal separator is a comma, so results must not
  // depend on the locale; CommaLocale fails the test when that locale is missing.
  const auto& [row, commaLocale] = GetParam();
  std::unique_ptr<CommaLocale> locale;
  if (commaLocale)
    locale = std::make_unique<CommaLocale>();
  set("a", row.a);
  set("b", row.b);
  set("c", row.c);
  // The target is x, whose range of ±1e9 admits every expected value.
  run(std::string("= { x ") + row.chain + " }");
  // The comparison is exact: in the float32 row, 16777216 + 1 rounds back to 16777216 before 1 is
  // subtracted, which gives 16777215.
  EXPECT_EQ(value("x"), row.expected) << row.chain;
}

INSTANTIATE_TEST_SUITE_P(Table, ArithmeticTest,
                         testing::Combine(testing::ValuesIn(ARITHMETIC), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Arithmetic, bool>>& row) {
                           return testName(std::get<0>(row.param).what) +
                                  (std::get<1>(row.param) ? "_comma_locale" : "");
                         });

TEST_F(WalkerTest, IntegerTargetTruncatesTheValue) {
  // Truncation toward zero: 9.9 stores 9, 0.5 stores 0, and 10, the upper bound, is accepted.
  run("= { n 9 . 9 }");
  EXPECT_EQ(static_cast<long>(*machine.getVar("n")), 9);
  run("= { n 0 . 5 }");
  EXPECT_EQ(static_cast<long>(*machine.getVar("n")), 0);
  run("= { n 10 }");
  EXPECT_EQ(static_cast<long>(*machine.getVar("n")), 10);
}

TEST_F(WalkerTest, IndexedTargetWritesTheElement) {
  set("a", 1);
  // The index a + 1.7 = 2.7 truncates to 2, so v_2 gets 2.5 * 1 = 2.5 and v_3 keeps its 13.
  run("= { v { [ a + { 1 . 7 } } 2 . 5 * { a } }");
  EXPECT_EQ(value("v_2"), 2.5f);
  EXPECT_EQ(value("v_3"), 13.0f);
}

TEST_F(WalkerTest, EvalReadsAChain) {
  set("a", 6);
  EXPECT_EQ(walker.eval(tree::parse("a / { 4 }"), &machine), 1.5f);
  EXPECT_TRUE(std::isnan(walker.eval(tree::parse("sqrt { ( - { 1 } }"), &machine)));
  // Fifty nines exceed the float range, so eval returns infinity instead of raising.
  EXPECT_TRUE(std::isinf(walker.eval(tree::parse(std::string(50, '9')), &machine)));
}

// Error texts: the statement, whether it is an interpreter error (with its
// line) or a standard one, and the text.
struct ErrorRow {
  const char* what;
  const char* statement;
  bool interpreter;
  const char* message;
};

// Tokens with "@N" set the line that the message quotes. Interpreter errors are ANTLR exceptions
// starting with "line N:"; failed lookups are std::runtime_error without a line. The first row is
// n = 10.5, just over n's maximum of 10.
const ErrorRow ERRORS[] = {
    {"out of range quotes the first value node", "=@2 { n@2 10@5 .@6 5@7 }", true,
     "line 5: value out of range 10"},
    {"out of range quotes the first node, not the sum", "= { n 5@4 +@4 { 6 } }", true,
     "line 4: value out of range 5"},
    {"out of range quotes the minus", "= { n -@6 { 5@7 } }", true, "line 6: value out of range -"},
    {"not a number is out of range", "= { q sqrt@3 { ( - { 1 } } }", true,
     "line 3: value out of range sqrt"},
    {"not a number is out of range for an integer", "= { n 0@8 * { sqrt { ( - { 1 } } } }", true,
     "line 8: value out of range 0"},
    {"vector read v[4]", "= { x v@8 { [ 4 } }", true, "line 8: right boundary error on vector 'v'"},
    {"vector read v[-1]", "= { x v@2 { [ - { 1 } } }", true,
     "line 2: right boundary error on vector 'v'"},
    {"vector read with a NaN index", "= { x v@3 { [ sqrt { ( - { 1 } } } }", true,
     "line 3: right boundary error on vector 'v'"},
    {"vector write v[4]", "=@9 { v@9 { [ 4 } 1 }", true,
     "line 9: left boundary error on vector 'v'"},
    {"vector write v[-1]", "= { v@4 { [ - { 1 } } 1 }", true,
     "line 4: left boundary error on vector 'v'"},
    {"division by zero names the head operand", "= { x 1@11 /@12 { a - { a } } }", true,
     "line 11: division by zero "},
    {"division by zero after a fraction", "= { x 1@3 .@3 5@13 /@14 { 0 } }", true,
     "line 13: division by zero "},
    {"division by negative zero", "= { x 2@5 / { - { 0 } } }", true, "line 5: division by zero "},
    {"statement expected", "+@14 { 1 }", true, "line 14: statement expected"},
    {"unknown token", "= { x #@15 }", true, "line 15: unknown token '#'"},
    {"unknown function", "= { x foo@5 { ( 1 } }", true, "line 5: unknown token 'foo'"},
    {"invalid operator", "= { x 1 %@16 { 2 } }", true, "line 16: invalid operator %"},
    {"operator without its right-hand side", "= { x 1 +@3 }", true, "line 3: unknown token '+'"},
    {"assignment without a value", "=@7 { x }", true, "line 7: unknown token '='"},
    {"condition of a while runs into its body", "while@2 { 1 %@3 { 2 } }", true,
     "line 3: invalid operator %"},
    {"name not found", "= { x zz }", false, "identifier 'zz' not found"},
    {"target not found", "= { zz 1 }", false, "identifier 'zz' not found"},
    {"vector not found", "= { x zz { [ 0 } }", false, "identifier 'zz' not found"},
    {"element not found", "= { x w { [ 2 } }", false, "identifier 'w_2' not found"},
    {"target element not found", "= { w { [ 2 . 5 } 1 }", false, "identifier 'w_2' not found"},
    {"vector root refuses a value", "= { v 1 }", false, "variable 'v' must be indexed"},
};

class InterpreterErrors : public WalkerTest, public testing::WithParamInterface<ErrorRow> {};

TEST_P(InterpreterErrors, RaiseTheExactText) {
  const ErrorRow& row = GetParam();
  try {
    // Exactly one of the two catches must run, and its kind must match row.interpreter.
    run(row.statement);
    FAIL() << "no exception";
  } catch (const antlr::ANTLRException& e) {
    EXPECT_TRUE(row.interpreter) << e.toString();
    EXPECT_EQ(e.toString(), row.message);
  } catch (const std::runtime_error& e) {
    EXPECT_FALSE(row.interpreter) << e.what();
    EXPECT_STREQ(e.what(), row.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, InterpreterErrors, testing::ValuesIn(ERRORS),
                         [](const testing::TestParamInfo<ErrorRow>& row) {
                           return testName(row.param.what);
                         });

TEST_F(WalkerTest, BareWhileOrIfNodeIsNoStatement) {
  for (const char* bare : {"while@6 { 1 = { a 1 } }", "if@6 { 1 = { a 1 } }"}) {
    try {
      // tree::parse leaves the while and if nodes unwrapped; a staying 0 shows that their bodies
      // never ran.
      walker.exec(tree::parse(bare), &machine, true);
      FAIL() << "no exception";
    } catch (const antlr::ANTLRException& e) {
      EXPECT_EQ(e.toString(), "line 6: statement expected");
    }
  }
  EXPECT_EQ(value("a"), 0.0f);
}

TEST_F(WalkerTest, MissingStatementOrChainHasLineZero) {
  try {
    walker.exec(RefMyAST(), &machine, false);
    FAIL() << "no exception";
  } catch (const antlr::ANTLRException& e) {
    EXPECT_EQ(e.toString(), "line 0: statement expected");
  }
  try {
    walker.eval(RefMyAST(), &machine);
    FAIL() << "no exception";
  } catch (const antlr::ANTLRException& e) {
    EXPECT_EQ(e.toString(), "line 0: unknown token ''");
  }
}

TEST(TreeAccess, CycleAnswersForItsWrappedNodeWithoutCopies) {
  const RefMyAST wrapped = tree::parse("while { a < { 5 } = { a 1 } } = { b 2 }");
  const RefMyAST loop = tree::cycle(wrapped, {});
  // The cycle's text and links must be the wrapped node's own, compared by address.
  EXPECT_EQ(&loop->getTextRef(), &wrapped->getTextRef());
  EXPECT_EQ(loop->firstChild(), wrapped->firstChild());
  EXPECT_EQ(loop->nextSibling(), wrapped->nextSibling());
  EXPECT_EQ(wrapped->firstChild(), static_cast<const MyAST*>(wrapped->getFirstChild().get()));
  EXPECT_EQ(wrapped->nextSibling()->getTextRef(), "=");
  EXPECT_EQ(wrapped->nextSibling()->nextSibling(), nullptr);
}

TEST_F(WalkerTest, RefusedAssignmentKeepsTheOldValue) {
  set("n", 4);
  // 11 is above n's maximum of 10, and the refused value is not stored.
  EXPECT_THROW(run("= { n 11 }"), antlr::ANTLRException);
  EXPECT_EQ(value("n"), 4.0f);
}

TEST_F(WalkerTest, WhileEndsItsConditionAtTheNestedIf) {
  // while (a < 5) { if (b > 0) { a = a + 1; } a = a + 1; }
  set("b", 1);
  // The condition is the children before the first statement root, here the if. Starting at a = 0,
  // each pass adds 2, giving 2, 4 and then 6, which ends the loop.
  const RefMyAST loop = statement("while { a < { 5 } if { b > { 0 } = { a a + { 1 } } } "
                                  "= { a a + { 1 } } }");
  ASSERT_EQ(loop->getTextRef(), "while");
  walker.cycle(loop, &machine, true);
  EXPECT_EQ(value("a"), 6.0f);
}

TEST_F(WalkerTest, FalseConditionsRunNothing) {
  run("while { 0 = { a 1 } }");
  run("if { 3 < { 2 } = { a 1 } }");
  // The condition a is 0, so the body is skipped.
  walker.ifCondition(statement("if { a = { a 1 } }"), &machine, true);
  EXPECT_EQ(value("a"), 0.0f);
}

TEST_F(WalkerTest, NotANumberConditionIsTrue) {
  // sqrt(-1) is NaN, which counts as true, so both assignments run once.
  run("if { sqrt { ( - { 1 } } = { a 1 } = { b 2 } }");
  EXPECT_EQ(value("a"), 1.0f);
  EXPECT_EQ(value("b"), 2.0f);
}

TEST_F(WalkerTest, WhileWithoutConditionDoesNothing) {
  EXPECT_NO_THROW(walker.cycle(tree::cycle(tree::parse("while"), {}), &machine, true));
}

TEST_F(WalkerTest, IfRunsItsBodyOnceAndNestedLoopsRun) {
  // if (1) { while (n < 3) { n = n + 1; a = a + n; } }
  run("if { 1 while { n < { 3 } = { n n + { 1 } } = { a a + { n } } } }");
  // n takes 1, 2 and 3, and a sums them to 6, so the if ran its body once.
  EXPECT_EQ(value("n"), 3.0f);
  EXPECT_EQ(value("a"), 6.0f);
}

TEST_F(WalkerTest, EndlessLoopStopsAtTheLimit) {
  try {
    // Adds 1 to k on each pass forever; k holds LOOP_LIMIT when the limit error is raised.
    run("while@21 { 1 = { k k + { 1 } } }");
    FAIL() << "no exception";
  } catch (const antlr::ANTLRException& e) {
    EXPECT_EQ(e.toString(), "line 21: loop limit exceeded");
  }
  EXPECT_EQ(static_cast<long>(*machine.getVar("k")), ASTWalker::LOOP_LIMIT);
}

TEST_F(WalkerTest, LoopMayRunExactlyTheLimit) {
  // Ten million passes finish without the limit error.
  run("while { k < { 10000000 } = { k k + { 1 } } }");
  EXPECT_EQ(static_cast<long>(*machine.getVar("k")), 10000000);
}

// while (1 < 2) { cnt = cnt + 1; } with cnt on channel 9, run silently and
// sending to the listener: both end at the loop limit within a few seconds,
// the sending one after about LOOP_LIMIT / (SEND_WORK + 1) messages, all
// sent.
TEST_F(WalkerTest, RunawayLoopsEndSoonWhetherOrNotTheySend) {
  machine.addVar("cnt", std::make_unique<IntegerNumber>("cnt", 9, 0, 20000000, 0));
  connect();
  // The sending run is expected to end with cnt one above the integer quotient of LOOP_LIMIT by
  // SEND_WORK + 1, and the silent run with cnt at LOOP_LIMIT.
  const long sendingPasses = ASTWalker::LOOP_LIMIT / (ASTWalker::SEND_WORK + 1) + 1;
  for (const auto& [silent, passes] :
       {std::pair{true, ASTWalker::LOOP_LIMIT}, std::pair{false, sendingPasses}}) {
    set("cnt", 0);
    const auto start = std::chrono::steady_clock::now();
    try {
      run("while@4 { 1 < { 2 } = { cnt cnt + { 1 } } }", silent);
      ADD_FAILURE() << "no exception, silent " << silent;
    } catch (const antlr::ANTLRException& e) {
      EXPECT_EQ(e.toString(), "line 4: loop limit exceeded");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "silent " << silent;
    EXPECT_EQ(static_cast<long>(*machine.getVar("cnt")), passes) << "silent " << silent;
  }
  // Each sending pass sends one 12-byte message, and every one must arrive, with none more.
  EXPECT_TRUE(sink.waitForBytes(12u * static_cast<size_t>(sendingPasses)));
  EXPECT_EQ(received(12u * static_cast<size_t>(sendingPasses)).size(),
            12u * static_cast<size_t>(sendingPasses));
}

// A loop that sends once a pass still finishes when it makes fewer than
// LOOP_LIMIT / (SEND_WORK + 1) passes.
TEST_F(WalkerTest, ASendingLoopWithinTheLimitFinishes) {
  machine.addVar("cnt", std::make_unique<IntegerNumber>("cnt", 9, 0, 20000000, 0));
  connect();
  // 240000 passes send 12 * 240000 = 2880000 bytes.
  run("while { cnt < { 240000 } = { cnt cnt + { 1 } } }", false);
  EXPECT_EQ(static_cast<long>(*machine.getVar("cnt")), 240000);
  EXPECT_TRUE(sink.waitForBytes(12u * 240000));
}

TEST_F(WalkerTest, SendsOneMessageWithTheSignature) {
  connect();
  run("= { r 0 . 25 }", false);
  // A 12-byte message: r's channel 7 first, then the float bits of 0.25, then the signature 1234,
  // each field low byte first.
  const Bytes expected{7, 0, 0, 0, 0, 0, 0x80, 0x3E, 0xD2, 0x04, 0, 0};
  EXPECT_EQ(received(12), expected);
  EXPECT_EQ(value("r"), 0.25f);
}

TEST_F(WalkerTest, SendsAnIntegerAsItsTwosComplement) {
  connect();
  // -2.9 truncates to -2 in the integer m and is sent as its 32-bit two's complement after m's
  // channel 3.
  run("= { m - { 2 . 9 } }", false);
  const Bytes expected{3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xD2, 0x04, 0, 0};
  EXPECT_EQ(received(12), expected);
}

TEST_F(WalkerTest, EachAssignmentOfALoopIsSentAtOnce) {
  connect();
  run("while { n < { 3 } = { n n + { 1 } } = { r n } }", false);
  Bytes expected;
  // The float bits of 1, 2 and 3, which are r's values after each pass, written low byte first
  // between channel 7 and the signature.
  for (const uint32_t bits : {0x3F800000u, 0x40000000u, 0x40400000u})
    expected.insert(expected.end(),
                    {7, 0, 0, 0, static_cast<unsigned char>(bits),
                     static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits >> 16),
                     static_cast<unsigned char>(bits >> 24), 0xD2, 0x04, 0, 0});
  EXPECT_EQ(received(expected.size()), expected);
}

TEST_F(WalkerTest, UnconnectedSendingStoresThenRaises) {
  try {
    // Not connected: the value is stored first, and then sending raises.
    run("= { r 0 . 25 }", false);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "IPC system non connected");
  }
  EXPECT_EQ(value("r"), 0.25f);
}

TEST_F(WalkerTest, VariableWithoutChannelNeedsTheConnectionButSendsNothing) {
  // q has channel -1, yet a non-silent run still needs a connection; once connected, it sends no
  // bytes.
  EXPECT_THROW(run("= { q 1 }", false), std::runtime_error);
  EXPECT_EQ(value("q"), 1.0f);
  connect();
  run("= { q 2 }", false);
  EXPECT_TRUE(received(0).empty());
  EXPECT_EQ(value("q"), 2.0f);
}

TEST_F(WalkerTest, SilentRunsSendNothingAndNeedNoConnection) {
  EXPECT_NO_THROW(run("while { n < { 3 } = { n n + { 1 } } = { r n } }", true));
  EXPECT_EQ(value("r"), 3.0f);
  connect();
  run("= { r 0 . 25 }", true);
  run("= { m 4 }", true);
  EXPECT_TRUE(received(0).empty());
}

TEST_F(WalkerTest, AnErrorLeavesEarlierAssignmentsInPlace) {
  connect();
  // r = 1 is sent, n = 11 is refused and raises, and a = 5 never runs.
  EXPECT_THROW(run("if { 1 = { r 1 } = { n 11 } = { a 5 } }", false), antlr::ANTLRException);
  EXPECT_EQ(value("r"), 1.0f);
  EXPECT_EQ(value("a"), 0.0f);
  // Only r's one message arrived.
  EXPECT_EQ(received(12).size(), 12u);
}

} // namespace
