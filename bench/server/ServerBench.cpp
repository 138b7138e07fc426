// Throughput of the monitor: single-value messages logged per second beside a
// plain sender writing one message at a time to a plain receiver, the rate
// for a stream written at once, and the time to log a block of 10,000 values.
// Needs an X display.
#include "LogText.h"
#include "MessageDecoder.h"
#include "VorlaServerFrame.h"

#include "EventPump.h"
#include "GuiBench.h"
#include "TcpSink.h"

#include <wx/textctrl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<unsigned char>;

// The last message carries the value MESSAGES, whose log line monitorSeconds waits for.
constexpr int MESSAGES = 1000000;
constexpr int ROUNDS = 3; // each rate is the median of this many runs
constexpr unsigned BLOCK_VALUES = 10000;

// Message i carries the integer i + 1 on channel 1 with signature 7 and sits at byte offset
// SINGLE_SIZE * i; the size_t casts keep that product out of int.
Bytes singleValues(int count) {
  Bytes out(wire::SINGLE_SIZE * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    dataPacket packet;
    packet.channel = 1;
    packet.value = wire::intBits(i + 1);
    packet.signature = 7;
    wire::encodeSingle(packet, out.data() + wire::SINGLE_SIZE * static_cast<size_t>(i));
  }
  return out;
}

Bytes bigBlock() {
  Bytes values(4 * BLOCK_VALUES);
  // Value i is the float i * 0.25 as four little-endian bytes; value 3, for example, is 0.75.
  for (unsigned i = 0; i < BLOCK_VALUES; ++i)
    wire::putLE32(values.data() + 4 * i, wire::floatBits(static_cast<float>(i) * 0.25f));
  return wire::encodeBlock(7, values.data(), BLOCK_VALUES, "Default", 1, 2, 3);
}

// Connects to 127.0.0.1:port and writes bytes as fast as the socket takes
// them, at most piece bytes per write.
void sendAll(unsigned short port, const Bytes& bytes, size_t piece) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect");
  for (size_t done = 0; done < bytes.size();) {
    // send may take fewer bytes than offered, so the loop advances by what it took. With piece
    // equal to SINGLE_SIZE each write carries at most one message. MSG_NOSIGNAL turns a closed
    // peer into an error instead of a SIGPIPE.
    const ssize_t n =
        send(fd, bytes.data() + done, std::min(piece, bytes.size() - done), MSG_NOSIGNAL);
    if (n <= 0)
      throw std::runtime_error("send failed");
    done += static_cast<size_t>(n);
  }
  close(fd);
}

// Pumps GUI events in 5 ms slices so the monitor can read and log while this waits, with no time
// limit. The time counts from the caller's start, which is taken before the client thread is
// launched.
double secondsUntil(const std::function<bool()>& done, Clock::time_point start) {
  while (!done())
    EventPump::pumpFor(std::chrono::milliseconds(5));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double plainReceiveSeconds(const Bytes& stream, size_t piece) {
  TcpSink sink;
  const auto start = Clock::now();
  std::thread client(sendAll, sink.port(), std::cref(stream), piece);
  // Times the baseline until the sink holds every byte, or until 60 seconds have passed.
  sink.waitForBytes(stream.size(), std::chrono::seconds(60));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  client.join();
  return seconds;
}

double monitorSeconds(VorlaServerFrame& frame, unsigned short port, const Bytes& stream,
                      size_t piece) {
  // For 1,000,000 messages this is "Val (long): 1000000 Sig: 7\n".
  const std::string last = "Val (long): " + std::to_string(MESSAGES) + " Sig: 7\n";
  const wxTextCtrl* log = frame.GetLogView();
  const auto start = Clock::now();
  std::thread client(sendAll, port, std::cref(stream), piece);
  const double seconds = secondsUntil(
      [&] {
        // The client closes when done, so a loss line may follow.
        return log->GetValue().Contains(last);
      },
      start);
  client.join();
  // The next run starts from an empty log, after this client's loss line.
  EventPump::pumpFor(std::chrono::milliseconds(100));
  // Clearing through the menu command leaves the log empty for the next run and for blockSeconds'
  // StartsWith check.
  wxCommandEvent clear(wxEVT_MENU, VorlaServerFrame::ID_CLEAR_LOG);
  frame.GetEventHandler()->ProcessEvent(clear);
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // With ROUNDS at 3, this is index 1 of the sorted times.
  return values[values.size() / 2];
}

double decodeAndFormatSeconds(const Bytes& stream) {
  const auto start = Clock::now();
  MessageDecoder decoder;
  size_t characters = 0;
  // Feeding 16384-byte slices makes the decoder carry messages split across slices from one append
  // to the next. After each append every complete message is drained.
  for (size_t at = 0; at < stream.size(); at += 16384) {
    decoder.append(stream.data() + at, std::min<size_t>(16384, stream.size() - at));
    while (const auto message = decoder.next())
      characters += logtext::forMessage(*message).size();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (characters == 0)
    throw std::runtime_error("nothing decoded");
  return seconds;
}

double blockSeconds(VorlaServerFrame& frame, unsigned short port, const Bytes& block) {
  const wxTextCtrl* log = frame.GetLogView();
  const auto start = Clock::now();
  // The whole block goes in one write, and timing stops when the log starts with the block's
  // header line.
  std::thread client(sendAll, port, std::cref(block), block.size());
  const double seconds = secondsUntil(
      [&] { return log->GetValue().StartsWith("SOCKET_INPUT -> BLOCK SEND\n"); }, start);
  client.join();
  return seconds;
}

double blockFormatSeconds(const Bytes& block) {
  MessageDecoder decoder;
  decoder.append(block.data(), block.size());
  // The decoding happens once, outside the timing, so only the dump text is measured. The result
  // is the mean of DUMPS runs.
  const auto message = decoder.next();
  if (!message)
    throw std::runtime_error("block not decoded");
  constexpr int DUMPS = 20;
  const auto start = Clock::now();
  size_t characters = 0;
  for (int i = 0; i < DUMPS; ++i)
    characters += logtext::blockDump(message->block).size();
  if (characters == 0)
    throw std::runtime_error("empty dump");
  return std::chrono::duration<double>(Clock::now() - start).count() / DUMPS;
}

} // namespace

int main(int argc, char** argv) {
  return runGuiBench(argc, argv, [] {
    int result = 0;
    // The monitor listens on this port, and every client in the run connects to it.
    const unsigned short port = TcpSink::unusedPort();
    auto* frame = new VorlaServerFrame(port); // destroyed below
    frame->Show();
    EventPump::flush();
    try {
      const Bytes stream = singleValues(MESSAGES);
      std::printf("%d single-value messages (%zu bytes) from one client on 127.0.0.1, "
                  "median of %d runs\n",
                  MESSAGES, stream.size(), ROUNDS);
      // A sender writing one message at a time, as the control program does;
      // alternating runs, so load from elsewhere falls on both alike.
      std::vector<double> plainRuns, monitorRuns, bulkRuns;
      for (int round = 0; round < ROUNDS; ++round) {
        plainRuns.push_back(plainReceiveSeconds(stream, wire::SINGLE_SIZE));
        monitorRuns.push_back(monitorSeconds(*frame, port, stream, wire::SINGLE_SIZE));
        bulkRuns.push_back(monitorSeconds(*frame, port, stream, stream.size()));
      }
      const double plain = median(plainRuns);
      const double monitor = median(monitorRuns);
      const double bulk = median(bulkRuns);
      std::printf("one message per write\n");
      std::printf("  plain sender to a plain receiver:    %8.3f s %12.0f messages/s\n", plain,
                  MESSAGES / plain);
      std::printf("  monitor, logged with automatic clear: %8.3f s %12.0f messages/s\n", monitor,
                  MESSAGES / monitor);
      // This is monitor rate over plain rate: 1 means the monitor keeps up with the plain
      // receiver.
      std::printf("  ratio monitor / plain sender:         %.4f\n", plain / monitor);
      std::printf("the whole stream in one write\n");
      std::printf("  monitor, logged with automatic clear: %8.3f s %12.0f messages/s\n", bulk,
                  MESSAGES / bulk);
      // The same stream decoded and formatted without sockets or window, for comparison with the
      // bulk rate.
      const double alone = decodeAndFormatSeconds(stream);
      std::printf("  decoder and formatter alone:         %8.3f s %12.0f messages/s\n", alone,
                  MESSAGES / alone);
      const Bytes block = bigBlock();
      const double logged = blockSeconds(*frame, port, block);
      std::printf("block of %u values (%zu bytes)\n", BLOCK_VALUES, block.size());
      std::printf("  received and logged:                 %8.1f ms\n", logged * 1000);
      std::printf("  dump text alone:                     %8.1f ms\n",
                  blockFormatSeconds(block) * 1000);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "benchmark failed: %s\n", error.what());
      // After a failure the frame is still destroyed below, before 1 is returned.
      result = 1;
    }
    frame->Destroy();
    EventPump::flush();
    return result;
  });
}
