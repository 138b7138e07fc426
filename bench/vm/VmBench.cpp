// Interpreter figures: (a) a silent loop in nanoseconds per executed
// statement, beside Lua 5.4 running the same loop and the same loop compiled
// as C++ in the same run; (b)
// sending assignments to a sink in messages per second, beside (c) plain
// 12-byte sends on a socket of the same program; (d) how long a runaway loop
// runs until the loop limit ends it, silent and sending. Each figure is the best of a
// few runs; sends are timed until the sink has read everything.
#include "ASTWalker.h"
#include "CycleAST.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "SocketIPC.h"
#include "TcpSink.h"
#include "TreeBuilder.h"
#include "VirtualMachine.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <antlr/ANTLRException.hpp>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LOOP_PASSES = 1000000;
constexpr int MESSAGES = 100000;
constexpr int REPEATS = 5;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// while (i < 1000000) { x = x + i * 2; i = i + 1; }
double silentLoopNsPerStatement() {
  const RefMyAST wrapped =
      tree::parse("while { i < { 1000000 } = { x x + { i * { 2 } } } = { i i + { 1 } } }");
  const RefMyAST first(wrapped->getFirstChild()->getNextSibling()->getNextSibling());
  const RefMyAST second(first->getNextSibling());
  const RefMyAST loop = tree::cycle(wrapped, {first, second});
  const ASTWalker walker(SocketIPC::instance());
  double best = 1e300;
  for (int r = 0; r < REPEATS; ++r) {
    VirtualMachine machine("bench");
    machine.addVar("i", std::make_unique<IntegerNumber>("i", -1, 0, LOOP_PASSES, 0));
    machine.addVar("x", std::make_unique<RealNumber>("x", -1, 0.0f, 1e13f, 0.0f));
    const auto start = Clock::now();
    walker.exec(loop, &machine, true);
    const double elapsed = seconds(Clock::now() - start);
    if (static_cast<long>(*machine.getVar("i")) != LOOP_PASSES)
      throw std::runtime_error("the loop did not run to its end");
    best = std::min(best, elapsed);
  }
  return best * 1e9 / (2.0 * LOOP_PASSES);
}

// The same loop as C++ over variables kept in memory, float32 as the
// interpreter computes: the speed of the machine the figures come from.
double compiledNsPerStatement() {
  double best = 1e300;
  for (int r = 0; r < REPEATS; ++r) {
    volatile float x = 0.0f;
    volatile long i = 0;
    const auto start = Clock::now();
    while (static_cast<float>(i) < static_cast<float>(LOOP_PASSES)) {
      x = x + static_cast<float>(i) * 2.0f;
      i = truncateToLong(static_cast<float>(i) + 1.0f);
    }
    best = std::min(best, seconds(Clock::now() - start));
  }
  return best * 1e9 / (2.0 * LOOP_PASSES);
}

// The same loop in Lua 5.4, loaded once and timed as it runs. With globals
// set by the host and read back after the run, its variables live where ours
// do, outside the code; with locals they are the Lua machine's registers.
double luaNsPerStatement(bool globals) {
  const std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), &lua_close);
  if (!lua)
    throw std::runtime_error("cannot start Lua");
  luaL_openlibs(lua.get());
  const std::string passes = std::to_string(LOOP_PASSES);
  const std::string chunk =
      globals
          ? "while i < " + passes + " do x = x + i * 2; i = i + 1 end return i"
          : "local i, x = 0, 0.0 while i < " + passes + " do x = x + i * 2; i = i + 1 end return i";
  if (luaL_loadstring(lua.get(), chunk.c_str()) != LUA_OK)
    throw std::runtime_error(std::string("Lua refused the loop: ") + lua_tostring(lua.get(), -1));
  double best = 1e300;
  for (int r = 0; r < REPEATS; ++r) {
    lua_pushinteger(lua.get(), 0);
    lua_setglobal(lua.get(), "i");
    lua_pushnumber(lua.get(), 0.0);
    lua_setglobal(lua.get(), "x");
    lua_pushvalue(lua.get(), -1);
    const auto start = Clock::now();
    if (lua_pcall(lua.get(), 0, 1, 0) != LUA_OK)
      throw std::runtime_error(std::string("Lua failed: ") + lua_tostring(lua.get(), -1));
    const double elapsed = seconds(Clock::now() - start);
    if (lua_tointeger(lua.get(), -1) != LOOP_PASSES)
      throw std::runtime_error("the Lua loop did not run to its end");
    lua_pop(lua.get(), 1);
    best = std::min(best, elapsed);
  }
  return best * 1e9 / (2.0 * LOOP_PASSES);
}

// Seconds until every message has reached the sink: through the interpreter,
// or straight through the socket client when interpreted is false.
double clientSends(bool interpreted) {
  TcpSink sink;
  SocketIPC client;
  if (!client.connect("127.0.0.1", sink.port()))
    throw std::runtime_error("cannot connect to the sink");
  VirtualMachine machine("bench", &client);
  machine.addVar("r", std::make_unique<RealNumber>("r", 7, -10.0f, 10.0f, 0.0f));
  const ASTWalker walker(&client);
  const RefMyAST assignment = tree::parse("= { r 0 . 25 }");
  dataPacket packet{};
  packet.channel = 7;
  const auto start = Clock::now();
  for (int n = 0; n < MESSAGES; ++n) {
    if (interpreted)
      walker.exec(assignment, &machine, false);
    else if (client.send(packet))
      throw std::runtime_error("client send failed");
  }
  if (!sink.waitForBytes(12u * MESSAGES, std::chrono::seconds(60)))
    throw std::runtime_error("the sink did not receive everything");
  const double elapsed = seconds(Clock::now() - start);
  client.disconnect();
  return elapsed;
}

// Seconds until while (1 < 2) { cnt = cnt + 1; } stops at the loop limit,
// silent or sending cnt to a sink at every pass.
double runawaySeconds(bool silent, long& passes) {
  TcpSink sink;
  SocketIPC client;
  if (!client.connect("127.0.0.1", sink.port()))
    throw std::runtime_error("cannot connect to the sink");
  VirtualMachine machine("bench", &client);
  machine.addVar("cnt", std::make_unique<IntegerNumber>("cnt", 8, 0, 20000000, 0));
  const ASTWalker walker(&client);
  const RefMyAST loop = tree::statement("while { 1 < { 2 } = { cnt cnt + { 1 } } }");
  const auto start = Clock::now();
  try {
    walker.exec(loop, &machine, silent);
    throw std::runtime_error("the runaway loop ended by itself");
  } catch (const antlr::ANTLRException& e) {
    if (e.toString() != "line 1: loop limit exceeded")
      throw std::runtime_error("the runaway loop failed: " + e.toString());
  }
  const double elapsed = seconds(Clock::now() - start);
  passes = static_cast<long>(*machine.getVar("cnt"));
  client.disconnect();
  return elapsed;
}

double plainSends() {
  TcpSink sink;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(sink.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect the plain socket");
  unsigned char message[12] = {7, 0, 0, 0, 0, 0, 0x80, 0x3E, 0, 0, 0, 0};
  const auto start = Clock::now();
  for (int n = 0; n < MESSAGES; ++n)
    if (send(fd, message, sizeof message, 0) != static_cast<ssize_t>(sizeof message))
      throw std::runtime_error("plain send failed");
  if (!sink.waitForBytes(12u * MESSAGES, std::chrono::seconds(60)))
    throw std::runtime_error("the sink did not receive everything");
  const double elapsed = seconds(Clock::now() - start);
  close(fd);
  return elapsed;
}

} // namespace

// Without an argument runs everything; "loop", "send" or "runaway" runs one
// part.
int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  wxInitializer initializer;
  if (!initializer.IsOk())
    return 2;
  wxEventLoop loop;
  wxEventLoopActivator activate(&loop);
  try {
    if (part.empty() || part == "loop") {
      const double interpreted = silentLoopNsPerStatement();
      const double luaGlobals = luaNsPerStatement(true);
      const double luaLocals = luaNsPerStatement(false);
      const double compiled = compiledNsPerStatement();
      std::printf("(a) silent loop: %.1f ns per executed statement (%d passes, best of %d)\n",
                  interpreted, LOOP_PASSES, REPEATS);
      std::printf("    Lua 5.4, variables as globals of the host: %.1f ns per statement; "
                  "ratio %.2f (goal: at most 3)\n",
                  luaGlobals, interpreted / luaGlobals);
      std::printf(
          "    Lua 5.4, variables as locals: %.1f ns per statement; ratio %.2f (goal: at most 3)\n",
          luaLocals, interpreted / luaLocals);
      std::printf("    the same loop compiled as C++: %.1f ns per statement; ratio %.1f\n",
                  compiled, interpreted / compiled);
    }
    if (part == "loop")
      return 0;
    if (part != "runaway") {
      double assigned = 1e300;
      double direct = 1e300;
      double plain = 1e300;
      for (int r = 0; r < REPEATS; ++r) {
        assigned = std::min(assigned, clientSends(true));
        direct = std::min(direct, clientSends(false));
        plain = std::min(plain, plainSends());
      }
      const double b = MESSAGES / assigned;
      const double c = MESSAGES / plain;
      std::printf("(b) sending assignments: %.0f messages/s\n", b);
      std::printf("    the same messages through SocketIPC::send alone: %.0f messages/s\n",
                  MESSAGES / direct);
      std::printf("(c) plain 12-byte sends: %.0f messages/s\n", c);
      std::printf("ratio (b)/(c): %.2f (goal: at least 0.50)\n", b / c);
    }
    if (part == "send")
      return 0;
    long silentPasses = 0;
    long sendingPasses = 0;
    const double silent = runawaySeconds(true, silentPasses);
    const double sending = runawaySeconds(false, sendingPasses);
    std::printf("(d) while (1 < 2) { cnt = cnt + 1; } stops at the loop limit after %.2f s "
                "silent (%ld passes), %.2f s sending at each pass (%ld messages)\n",
                silent, silentPasses, sending, sendingPasses);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vm_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
