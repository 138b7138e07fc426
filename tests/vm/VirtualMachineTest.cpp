/*
 * Tests the machine's variable table, its error texts and ownership rules, its element, callback,
 * control id and user number look-ups, and what syncVars writes to a socket. The table tests rely
 * on VariableTable::hash (each byte, taken as a signed char, is added to five times the running
 * value, in 32 bits) and on bucket counts of 193, growing to 389. Tests search names by their hash
 * so that they can place variables in chosen buckets. The sync tests connect a private client to a
 * local TcpSink and compare the bytes received with byte sequences built from le32 and concat.
 */
#include "VirtualMachine.h"

#include "EventPump.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SocketIPC.h"
#include "StatusValue.h"
#include "TcpSink.h"
#include "TestNames.h"
#include "TreeBuilder.h"
#include "UserVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

namespace {

using Bytes = std::vector<unsigned char>;

// Integer variable with a range of -1000 to 1000; the given channel is passed through unchanged,
// and -1 is the value used where a test does not send anything.
std::unique_ptr<AbstractVariable> integer(const std::string& name, long channel, long value) {
  return std::make_unique<IntegerNumber>(name, channel, -1000, 1000, value);
}

// Keeps the order of the table given, so comparisons against a list check the visiting order as
// well as the set of names.
std::vector<std::string> names(const std::vector<AbstractVariable*>& table) {
  std::vector<std::string> out;
  for (const AbstractVariable* var : table)
    out.push_back(var->name);
  return out;
}

// Four bytes as wire::putLE32 writes them, used to build expected messages word by word.
Bytes le32(uint32_t v) {
  unsigned char b[4];
  wire::putLE32(b, v);
  return Bytes(b, b + 4);
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The machine takes its socket client from the process at construction.
TEST(VirtualMachine, StartsEmptyWithTheProcessClient) {
  const VirtualMachine machine("/docs/a.tmc");
  EXPECT_EQ(machine.name, "/docs/a.tmc");
  EXPECT_EQ(machine.socket, SocketIPC::instance());
  EXPECT_EQ(machine.signature, 0);
  EXPECT_EQ(machine.users, (std::array<long, 3>{0, 0, 0}));
  EXPECT_TRUE(machine.getTable().empty());
  EXPECT_TRUE(machine.getCallbacks().empty());
  EXPECT_TRUE(machine.getControlVars().empty());
}

// Worked: "a" is 97, and "ab" is 5 * 97 + 98 = 583.
TEST(VariableTable, HashesBytesAsSignedCharsTimesFive) {
  EXPECT_EQ(VariableTable::hash(""), 0u);
  EXPECT_EQ(VariableTable::hash("a"), 97u);
  EXPECT_EQ(VariableTable::hash("ab"), 583u);
  // 0xE4 counts as -28.
  EXPECT_EQ(VariableTable::hash("a\xE4"), 5u * 97u - 28u);
  // Wraps in 32 bits.
  EXPECT_EQ(VariableTable::hash("zzzzzzzzzzzzzzzz"), 2481082464u);
}

// 583 % 193 = 4, so "ab" sits in bucket 4, before "a" in bucket 97 and "b" in bucket 98, although
// it was added last.
TEST(VirtualMachine, VisitsBucketsInAscendingIndex) {
  VirtualMachine machine("doc");
  machine.addVar("a", integer("a", -1, 0));
  machine.addVar("b", integer("b", -1, 0));
  machine.addVar("ab", integer("ab", -1, 0));
  EXPECT_EQ(names(machine.getTable()), (std::vector<std::string>{"ab", "a", "b"}));
}

// The first names of the form prefix + number whose hash falls in the given
// buckets of 193 and 389.
std::vector<std::string> namesInBuckets(const std::string& prefix, size_t count, uint32_t of193,
                                        uint32_t of389) {
  // The search stops after ten million candidates, so fewer than count names can come back;
  // callers assert the size before using them.
  std::vector<std::string> found;
  for (int i = 0; found.size() < count && i < 10000000; ++i) {
    const std::string name = prefix + std::to_string(i);
    const uint32_t h = VariableTable::hash(name);
    if (h % 193 == of193 && h % 389 == of389)
      found.push_back(name);
  }
  return found;
}

// Returns list.size() when the name is absent, so a missing name makes the position checks fail
// rather than crash.
size_t position(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), name) - list.begin());
}

TEST(VirtualMachine, NewNamesGoToTheFrontOfTheirBucket) {
  // "a" is in bucket 97; find another name there.
  std::string other;
  // No upper bound: the loop runs until a name with hash % 193 == 97 turns up.
  for (int i = 0; other.empty(); ++i)
    if (VariableTable::hash("n" + std::to_string(i)) % 193 == 97)
      other = "n" + std::to_string(i);
  VirtualMachine machine("doc");
  machine.addVar("a", integer("a", -1, 0));
  machine.addVar("b", integer("b", -1, 0));
  machine.addVar(other, integer(other, -1, 0));
  // other was added last but is listed first, ahead of "a" in the same bucket 97.
  EXPECT_EQ(names(machine.getTable()), (std::vector<std::string>{other, "a", "b"}));
}

// Holding exactly 193 variables keeps 193 buckets; only the 194th insertion grows the table, to
// 389 buckets.
TEST(VariableTable, GrowsToTheNextPrimeWhenItWouldHoldMoreThanItsBuckets) {
  VariableTable table;
  EXPECT_EQ(table.bucketCount(), 193u);
  for (int i = 0; i < 193; ++i) {
    std::unique_ptr<AbstractVariable> var = integer("v" + std::to_string(i), -1, 0);
    ASSERT_TRUE(table.insert(var->name, var));
  }
  EXPECT_EQ(table.bucketCount(), 193u);
  std::unique_ptr<AbstractVariable> last = integer("v193", -1, 0);
  ASSERT_TRUE(table.insert("v193", last));
  EXPECT_EQ(table.bucketCount(), 389u);
}

// Growth must neither lose nor duplicate a variable, and every name must stay findable by getVar
// afterwards.
TEST(VirtualMachine, WithOneHundredNinetyFourVariablesTheTableHasGrown) {
  VirtualMachine machine("doc");
  std::set<std::string> added;
  for (int i = 0; i < 194; ++i) {
    const std::string name = "v" + std::to_string(i);
    machine.addVar(name, integer(name, -1, 0));
    added.insert(name);
  }
  const std::vector<AbstractVariable*> table = machine.getTable();
  ASSERT_EQ(table.size(), 194u);
  const std::vector<std::string> listed = names(table);
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), added);
  // Visited in ascending bucket of a 389-bucket table.
  for (size_t i = 1; i < listed.size(); ++i)
    EXPECT_LE(VariableTable::hash(listed[i - 1]) % 389, VariableTable::hash(listed[i]) % 389)
        << listed[i - 1] << " before " << listed[i];
  for (const std::string& name : added)
    EXPECT_EQ(machine.getVar(name)->name, name);
}

TEST(VirtualMachine, GrowthRebuildsEachOldBucketFromItsFront) {
  // Two names sharing a bucket before and after the growth: front insertion
  // lists the later one first; the rebuild moves the front one first and
  // pushes each to the front again, which turns their order over.
  const std::vector<std::string> pair = namesInBuckets("p", 2, 5, 300);
  ASSERT_EQ(pair.size(), 2u);
  VirtualMachine machine("doc");
  machine.addVar(pair[0], integer(pair[0], -1, 0));
  machine.addVar(pair[1], integer(pair[1], -1, 0));
  // Fillers skip every name in bucket 5 of 193 or bucket 300 of 389, so the pair stays alone in
  // its bucket and its relative order can be read from the whole listing.
  int filler = 0;
  while (machine.getTable().size() < 193) {
    const std::string name = "f" + std::to_string(filler++);
    const uint32_t h = VariableTable::hash(name);
    if (h % 193 != 5 && h % 389 != 300)
      machine.addVar(name, integer(name, -1, 0));
  }
  std::vector<std::string> listed = names(machine.getTable());
  // Before growth, the later name pair[1] is directly in front of pair[0].
  EXPECT_EQ(position(listed, pair[1]) + 1, position(listed, pair[0]));

  // filler was already moved past the last name tried, so this is a new name; adding it as the
  // 194th variable triggers the growth.
  const std::string last = "f" + std::to_string(filler);
  machine.addVar(last, integer(last, -1, 0));
  listed = names(machine.getTable());
  EXPECT_EQ(position(listed, pair[0]) + 1, position(listed, pair[1]));
}

struct MachineError {
  const char* what;
  std::function<void(VirtualMachine&)> action;
  const char* message;
};

class MachineErrors : public testing::TestWithParam<MachineError> {};

// The fixture binds control 7 and callback 3 before each action, so errors for bound and unbound
// ids can both be reached; after the throw, the table, the value of x, the binding, the callbacks
// and the user numbers must all be unchanged.
TEST_P(MachineErrors, ThrowTheExactText) {
  VirtualMachine machine("doc");
  machine.addVar("x", integer("x", 1, 5));
  machine.addControlVar(7, "x");
  machine.addCallback(3, StatementList{tree::parse("= { x 1 }")});
  try {
    GetParam().action(machine);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
  // Nothing changed.
  EXPECT_EQ(names(machine.getTable()), (std::vector<std::string>{"x"}));
  EXPECT_EQ(static_cast<long>(*machine.getVar("x")), 5);
  EXPECT_EQ(machine.getControlVar(7), "x");
  EXPECT_EQ(machine.getCallbacks().size(), 1u);
  EXPECT_EQ(machine.users, (std::array<long, 3>{0, 0, 0}));
}

// The "getCallback of a bound control" row shows that binding a control id to a name does not
// create a callback for that id.
INSTANTIATE_TEST_SUITE_P(
    Texts, MachineErrors,
    testing::Values(
        MachineError{"addVar twice", [](VirtualMachine& m) { m.addVar("x", integer("x", 2, 9)); },
                     "identifier 'x' already used"},
        MachineError{"getVar missing", [](VirtualMachine& m) { m.getVar("y"); },
                     "identifier 'y' not found"},
        MachineError{"getVar is case sensitive", [](VirtualMachine& m) { m.getVar("X"); },
                     "identifier 'X' not found"},
        MachineError{"addControlVar twice names the variable",
                     [](VirtualMachine& m) { m.addControlVar(7, "gain"); },
                     "control id 'gain' already used"},
        MachineError{"getControlVar unbound", [](VirtualMachine& m) { m.getControlVar(9); },
                     "control id '9' not found"},
        MachineError{"getControlVar negative", [](VirtualMachine& m) { m.getControlVar(-12); },
                     "control id '-12' not found"},
        MachineError{"getCallback missing", [](VirtualMachine& m) { m.getCallback(9); },
                     "callback 9 not found"},
        MachineError{"getCallback of a bound control without statements",
                     [](VirtualMachine& m) { m.getCallback(7); }, "callback 7 not found"},
        MachineError{"user index 3", [](VirtualMachine& m) { m.user(3, 1); },
                     "invalid user parameter number"},
        MachineError{"user index -1", [](VirtualMachine& m) { m.user(-1, 1); },
                     "invalid user parameter number"}),
    [](const testing::TestParamInfo<MachineError>& row) { return testName(row.param.what); });

// Counts its destructions.
class CountedInteger : public IntegerNumber {
public:
  // Range 0 to 10 and channel -1; deaths is held by reference, so the counter must outlive every
  // instance.
  CountedInteger(const std::string& varName, int& deaths)
      : IntegerNumber(varName, -1, 0, 10, 0), m_deaths(deaths) {}
  ~CountedInteger() override { ++m_deaths; }

private:
  int& m_deaths;
};

TEST(VirtualMachine, RefusedVariableStaysWithTheCaller) {
  int deaths = 0;
  {
    VirtualMachine machine("doc");
    machine.addVar("x", std::make_unique<CountedInteger>("x", deaths));
    std::unique_ptr<AbstractVariable> duplicate = std::make_unique<CountedInteger>("x", deaths);
    AbstractVariable* const held = duplicate.get();
    EXPECT_THROW(machine.addVar("x", std::move(duplicate)), std::runtime_error);
    // The refused pointer still owns its object after the throw, so the caller, not the machine,
    // must delete it.
    ASSERT_EQ(duplicate.get(), held);
    EXPECT_NE(machine.getVar("x"), held);
    EXPECT_EQ(deaths, 0);
    duplicate.reset();
    EXPECT_EQ(deaths, 1);
  }
  EXPECT_EQ(deaths, 2); // the machine deleted its own
}

// 400 is more than both 193 and 389, so the variables end up in a grown table, and destroying the
// machine must still delete each of them exactly once.
TEST(VirtualMachine, DestructionDeletesEveryVariableOfAGrownTable) {
  int deaths = 0;
  {
    VirtualMachine machine("doc");
    for (int i = 0; i < 400; ++i) {
      const std::string name = "c" + std::to_string(i);
      machine.addVar(name, std::make_unique<CountedInteger>(name, deaths));
    }
  }
  EXPECT_EQ(deaths, 400);
}

TEST(VirtualMachine, GetVarFindsEachNameAndTheElementLookupBuildsNoName) {
  VirtualMachine machine("doc");
  machine.addVar("v", std::make_unique<RootVariable>("v", 12));
  for (int i = 0; i < 12; ++i)
    machine.addVar("v_" + std::to_string(i), integer("v_" + std::to_string(i), -1, i));
  for (long i = 0; i < 12; ++i) {
    // findElement("v", i) returns the same object as getVar("v_" + i); it returns null past the
    // last element, for a base that is not a vector, and for "v_" itself.
    AbstractVariable* element = machine.findElement("v", i);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element, machine.getVar("v_" + std::to_string(i)));
    EXPECT_EQ(static_cast<long>(*element), i);
  }
  EXPECT_EQ(machine.findElement("v", 12), nullptr);
  EXPECT_EQ(machine.findElement("w", 1), nullptr);
  EXPECT_EQ(machine.findElement("v_", 1), nullptr);
  EXPECT_EQ(machine.findVar("v_1"), machine.getVar("v_1"));
  EXPECT_EQ(machine.findVar("v_12"), nullptr);
}

// addCallback returns the list stored for the id, which stays the first list given; later lists
// for the same id are dropped, and getCallbacks is ordered by ascending id.
TEST(VirtualMachine, KeepsTheFirstCallbackListAndListsIdsAscending) {
  VirtualMachine machine("doc");
  const StatementList first{tree::parse("= { x 1 }"), tree::parse("= { y 2 }")};
  const StatementList second{tree::parse("= { z 3 }")};
  EXPECT_EQ(machine.addCallback(20001, first), first);
  EXPECT_EQ(machine.addCallback(20001, second), first);
  EXPECT_EQ(machine.getCallback(20001), first);
  machine.addCallback(3, second);
  machine.addCallback(70001, second);
  std::vector<int> ids;
  for (const auto& entry : machine.getCallbacks())
    ids.push_back(entry.first);
  EXPECT_EQ(ids, (std::vector<int>{3, 20001, 70001}));
  // The stored lists share the trees.
  EXPECT_EQ(machine.getCallback(20001)[0].get(), first[0].get());
}

// No variables exist here, so binding a control id does not look up the name it is given.
TEST(VirtualMachine, BindsControlIdsToNames) {
  VirtualMachine machine("doc");
  machine.addControlVar(40001, "keys");
  machine.addControlVar(1, "gain");
  machine.addControlVar(2, "gain"); // one name, several ids
  EXPECT_EQ(machine.getControlVar(40001), "keys");
  EXPECT_EQ(machine.getControlVar(2), "gain");
  std::vector<int> ids;
  for (const auto& entry : machine.getControlVars())
    ids.push_back(entry.first);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 40001}));
}

// Indexes 0 to 2 are accepted and set only their own entry; the others stay 0.
TEST(VirtualMachine, SetsUserNumbersByIndex) {
  VirtualMachine machine("doc");
  machine.user(0, 300);
  machine.user(2, -4);
  EXPECT_EQ(machine.users, (std::array<long, 3>{300, 0, -4}));
}

// A machine sending through its own client to a real listener.
class SyncVarsTest : public testing::Test {
protected:
  // Disconnects before flushing pending events, so nothing queued by the test is still delivered
  // after the fixture is gone.
  void TearDown() override {
    client.disconnect();
    EventPump::flush();
  }

  void connect() { ASSERT_TRUE(client.connect("127.0.0.1", sink.port())); }

  // Waits a little so that anything sent by mistake would have arrived.
  Bytes received(size_t expected) {
    // The first wait collects the expected bytes; the second, bounded by 100 ms, gives any extra
    // bytes the chance to arrive, so a surplus makes the equality check fail.
    sink.waitForBytes(expected);
    sink.waitForBytes(expected + 1, std::chrono::milliseconds(100));
    return sink.bytes();
  }

  void addAAndB() {
    machine.addVar("a", std::make_unique<IntegerNumber>("a", 5, 0, 10, 3));
    machine.addVar("b", std::make_unique<RealNumber>("b", 2, 0.0f, 1.0f, 0.5f));
  }

  // Declared in this order so that client and sink exist before machine is built with the client's
  // address.
  SocketIPC client;
  TcpSink sink;
  VirtualMachine machine{"doc", &client};
};

// The value words follow ascending channel order: b on channel 2 (0.5 as float bits) comes before
// a on channel 5 (3), after the signature 77, and the message ends with the name and a zero byte.
TEST_F(SyncVarsTest, BlockSendsValuesInAscendingChannelOrder) {
  addAAndB();
  machine.signature = 77;
  machine.user(0, 300);
  machine.user(1, 2);
  machine.user(2, 255);
  connect();
  machine.syncVars(true, "Default");
  const Bytes expected =
      concat({le32(0xFFFFFFFF), le32(40), Bytes{44, 0, 0, 0, 2, 0, 0, 0, 255, 0, 0, 0}, le32(77),
              le32(wire::floatBits(0.5f)), le32(3), Bytes{'D', 'e', 'f', 'a', 'u', 'l', 't', 0}});
  EXPECT_EQ(received(expected.size()), expected);
}

// Each message is channel, value and signature, repeated per variable in table order rather than
// channel order, so a on channel 5 comes before b on channel 2.
TEST_F(SyncVarsTest, SingleSendsOneMessagePerVariableInTableOrder) {
  addAAndB();
  machine.signature = 9;
  connect();
  machine.syncVars(false, "Default");
  const Bytes expected = concat({le32(5), le32(3), le32(9),                       // a, bucket 97
                                 le32(2), le32(wire::floatBits(0.5f)), le32(9)}); // b, bucket 98
  EXPECT_EQ(received(expected.size()), expected);
}

// The name's bytes are copied as given, followed by a single zero byte.
TEST_F(SyncVarsTest, BlockNameTravelsAsUtf8Bytes) {
  machine.addVar("n", std::make_unique<IntegerNumber>("n", 0, -10, 10, -2));
  connect();
  machine.syncVars(true, "K\xC3\xA4se");
  const Bytes expected = concat({le32(0xFFFFFFFF), le32(34), Bytes(12, 0), le32(0),
                                 le32(0xFFFFFFFE), Bytes{'K', 0xC3, 0xA4, 's', 'e', 0}});
  EXPECT_EQ(received(expected.size()), expected);
}

// None of these variables causes a send; the unconnected calls show that syncVars raises only when
// there is something to send.
TEST_F(SyncVarsTest, NothingSendableSendsNothing) {
  machine.addVar("quiet", std::make_unique<IntegerNumber>("quiet", -1, 0, 10, 3));
  machine.addVar("s", std::make_unique<StatusValue>("s", 1.0f, SUBTYPE_SLIDER, 1u));
  machine.addVar("v", std::make_unique<RootVariable>("v", 3));
  machine.addVar("signatureID", std::make_unique<UserVariable>("signatureID", 4));
  // Unconnected, nothing is wanted, so nothing fails.
  EXPECT_NO_THROW(machine.syncVars(true, "Default"));
  EXPECT_NO_THROW(machine.syncVars(false, "Default"));
  connect();
  // Waits until the sink has accepted the connection, so the empty result below cannot come from a
  // connection that was never made.
  EXPECT_TRUE(EventPump::until([&] { return sink.accepted() == 1; }));
  machine.syncVars(true, "Default");
  machine.syncVars(false, "Default");
  EXPECT_TRUE(received(0).empty());
}

TEST_F(SyncVarsTest, EmptyMachineSendsNothing) {
  connect();
  machine.syncVars(true, "Default");
  machine.syncVars(false, "Default");
  EXPECT_TRUE(received(0).empty());
}

// With sendable variables and no connection, both the block and the single mode throw the same
// text.
TEST_F(SyncVarsTest, UnconnectedWithSomethingSendableRaises) {
  addAAndB();
  for (const bool block : {true, false}) {
    try {
      machine.syncVars(block, "Default");
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "IPC system non connected");
    }
  }
}

} // namespace
