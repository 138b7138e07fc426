/*
 * Runs a real VorlaServerFrame on an unused loopback port while plain TCP clients connect, write
 * raw wire messages and leave. It checks what the frame's log view, title, status bar, menus,
 * toolbar and dialogs show. Every wait goes through EventPump, which runs pending wx events until
 * the log or status text equals an expected string or a time limit passes. DialogAnswer hooks
 * modal dialogs so the port and about boxes are answered without a user. SetUp opens the frame on
 * a fresh port, and TearDown closes the clients and destroys the frames before the next test.
 */
#include "VorlaServerFrame.h"

#include "EventPump.h"
#include "TcpSink.h"
#include "WireFormat.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

const std::string LISTENING = "server listening...\n\n";
const std::string ACCEPTED = "SOCKET_CONNECTION: new client connection accepted\n\n";
const std::string LOST = "SOCKET_LOST -> deleting socket\n\n";
const std::string FATAL = "INVALID DATA SIZE - Fatal error: connection closed\n\n";

// Encodes the value as integer bits, so for small values the float column prints 0.000000; the
// default signature 7 is the one lineOf prints.
Bytes single(int32_t channel, int32_t value, uint32_t signature = 7) {
  dataPacket packet;
  packet.channel = channel;
  packet.value = wire::intBits(value);
  packet.signature = signature;
  Bytes out(wire::SINGLE_SIZE);
  wire::encodeSingle(packet, out.data());
  return out;
}

// The line of single(channel, value) for a small integer value.
std::string lineOf(int32_t channel, int32_t value) {
  return "SOCKET_INPUT -> Ch: " + std::to_string(channel) +
         " Val (float): 0.000000 Val (long): " + std::to_string(value) + " Sig: 7\n";
}

// Holds consecutive values first to first+count-1 on one channel, back to back in one buffer, so
// the order of the log lines can be checked.
Bytes many(int32_t channel, int first, int count) {
  Bytes out;
  for (int i = first; i < first + count; ++i) {
    const Bytes one = single(channel, i);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

std::string linesOf(int32_t channel, int first, int count) {
  std::string out;
  for (int i = first; i < first + count; ++i)
    out += lineOf(channel, i);
  return out;
}

Bytes blockOf(const std::string& name) {
  unsigned char value[4];
  wire::putLE32(value, wire::floatBits(0.5f));
  // One 0.5f value, signature 7 and user words 1, 2, 3; with the name "Default" the monitor shows
  // DEFAULT_DUMP.
  return wire::encodeBlock(7, value, 1, name, 1, 2, 3);
}

// The 36-byte block gives Block size 28, which is its total less the marker and total words. The
// dump then lists its twelve bytes after the 24-byte header, ten per line.
const std::string DEFAULT_DUMP = "SOCKET_INPUT -> BLOCK SEND\n"
                                 "User1     : 1\nUser2     : 2\nUser3     : 3\nSignature : 7\n"
                                 "Block size: 28\n"
                                 "     0     0     0    63    68   101   102    97   117   108\n"
                                 "   116     0\n";

// A plain TCP client on 127.0.0.1; each send is one write.
class TestClient {
public:
  explicit TestClient(unsigned short port) {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    // Turns off Nagle coalescing so each small write, down to one byte, leaves at once and the
    // server sees input in the pieces the test chose.
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // connect blocks until the handshake completes or is refused, so a false result also serves as
    // a probe that nothing listens on the port.
    m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~TestClient() { close(); }
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool connected() const { return m_connected; }

  void send(const Bytes& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
      // MSG_NOSIGNAL turns a write to a connection the monitor already closed into an error,
      // instead of a SIGPIPE that would end the process; the ASSERT then returns only from this
      // function.
      const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      ASSERT_GT(n, 0) << "send failed";
      done += static_cast<size_t>(n);
    }
  }

  // True when the peer closed the connection within the limit.
  bool closedByPeer(std::chrono::milliseconds limit) const {
    // The wx loop is pumped between zero-timeout polls so the monitor can act on the connection. A
    // readable socket with recv giving zero or an error means end of stream or reset; a readable
    // byte counts as not closed.
    pollfd fd{m_fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      EventPump::pumpFor(5ms);
      if (poll(&fd, 1, 0) > 0) {
        char byte;
        return recv(m_fd, &byte, 1, 0) <= 0;
      }
    }
    return false;
  }

  void close() {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
  }

  // Closes with a reset instead of the orderly end.
  void reset() {
    // Linger on with a zero timeout makes close send a reset and drop any unsent data.
    const linger abort{1, 0};
    setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close();
  }

  // Ends its writing and stays connected.
  void halfClose() const { shutdown(m_fd, SHUT_WR); }

private:
  int m_fd = -1;
  bool m_connected = false;
};

// Answers the modal dialogs of a scope with the given function; the function
// returns the dialog's result, or wxID_NONE to let the dialog run.
class DialogAnswer : public wxModalDialogHook {
public:
  explicit DialogAnswer(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) {
    // While registered, wx passes every modal dialog through Enter; the destructor unregisters, so
    // the answers apply only within the object's scope.
    Register();
  }
  ~DialogAnswer() override { Unregister(); }

  int shown = 0;

protected:
  // A result other than wxID_NONE ends the dialog at once with that code, without showing it.
  int Enter(wxDialog* dialog) override {
    ++shown;
    return m_answer(dialog);
  }
  void Exit(wxDialog*) override {}

private:
  std::function<int(wxDialog*)> m_answer;
};

// Searches the child windows depth-first and returns the first spin control found, or null.
wxSpinCtrl* findSpin(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
      return spin;
    if (wxSpinCtrl* spin = findSpin(child))
      return spin;
  }
  return nullptr;
}

// What the number dialog showed when it came up.
struct NumberDialogSeen {
  wxString title;
  int proposed = -1;
};

// Lets the port dialog run, types number into it and presses button.
std::function<int(wxDialog*)> typeNumber(int number, int button, NumberDialogSeen& seen) {
  // Records the dialog's title and starting spin value, then returns wxID_NONE so the dialog
  // really runs modally. CallAfter queues the typing for the dialog's own event loop, because
  // Enter runs before that loop starts. The synthetic button event then delivers the press as a
  // click would.
  return [number, button, &seen](wxDialog* dialog) {
    seen.title = dialog->GetTitle();
    wxSpinCtrl* spin = findSpin(dialog);
    if (!spin) {
      ADD_FAILURE() << "the port dialog has no spin control";
      return static_cast<int>(wxID_CANCEL);
    }
    seen.proposed = spin->GetValue();
    dialog->CallAfter([dialog, spin, number, button] {
      spin->SetValue(number);
      wxCommandEvent press(wxEVT_BUTTON, button);
      press.SetEventObject(dialog);
      dialog->GetEventHandler()->ProcessEvent(press);
    });
    return static_cast<int>(wxID_NONE);
  };
}

std::string toStd(const wxString& text) { return text.ToStdString(wxConvUTF8); }

class MonitorTest : public testing::Test {
protected:
  void SetUp() override { frame = open(port); }

  // Clients close before the frames are destroyed. Destroy defers the deletion of a top-level
  // window, so the flush lets it finish before the next test opens a frame.
  void TearDown() override {
    clients.clear();
    for (VorlaServerFrame* f : {frame, other})
      if (f)
        f->Destroy();
    EventPump::flush();
  }

  static VorlaServerFrame* open(unsigned short onPort) {
    // Showing and flushing lets the frame start listening and log it before the test looks at it.
    auto* opened = new VorlaServerFrame(onPort); // destroyed in TearDown
    opened->Show();
    EventPump::flush();
    return opened;
  }

  std::string log() const { return toStd(frame->GetLogView()->GetValue()); }
  // The client count sits in the second status field.
  std::string status() const { return toStd(frame->GetStatusBar()->GetStatusText(1)); }

  // Compares the whole log, so an extra, missing or reordered line fails; the limit is five
  // seconds unless one is given.
  bool logBecomes(const std::string& expected, std::chrono::milliseconds limit = 5000ms) const {
    return EventPump::until([&] { return log() == expected; }, limit);
  }

  bool statusBecomes(const std::string& expected) const {
    return EventPump::until([&] { return status() == expected; });
  }

  // Waits until the status counts every client in the list, so the monitor has taken this one
  // before anything is sent. Callers must not have lost an earlier client, or the expected count
  // is wrong.
  TestClient& connectClient() {
    clients.push_back(std::make_unique<TestClient>(port));
    EXPECT_TRUE(clients.back()->connected());
    const std::string expected = std::to_string(clients.size()) + " clients connected";
    EXPECT_TRUE(statusBecomes(expected));
    return *clients.back();
  }

  // Delivers a menu command synchronously through the frame's handler, so any modal dialog it
  // opens has closed by the time this returns.
  void command(int id) const {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }

  // Chosen once per test; SetUp listens on it and clients connect to it.
  unsigned short port = TcpSink::unusedPort();
  VorlaServerFrame* frame = nullptr;
  // A second frame for the same-port test; TearDown destroys it along with the first.
  VorlaServerFrame* other = nullptr;
  std::vector<std::unique_ptr<TestClient>> clients;
};

TEST_F(MonitorTest, StartsListeningWithTitleAndCount) {
  EXPECT_EQ(log(), LISTENING);
  EXPECT_EQ(toStd(frame->GetTitle()),
            "vorlaServer, ver. 1.00 [service: " + std::to_string(port) + "]");
  EXPECT_EQ(status(), "0 clients connected");
  EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 2);
}

struct MenuRow {
  int id;
  const char* label;
  const char* help;
  int modifier;
  int key;
};

TEST_F(MonitorTest, MenusCarryLabelsHelpTextsAndShortcuts) {
  const MenuRow rows[] = {
      {VorlaServerFrame::ID_CHANGE_SERVICE, "Change IPC service...", "Select the IPC service port",
       wxACCEL_CTRL, 'I'},
      {VorlaServerFrame::ID_CLEAR_LOG, "Clear log list", "Clear the list of events", wxACCEL_CTRL,
       'E'},
      {wxID_EXIT, "Exit", "Quit vorlaServer", wxACCEL_ALT, 'X'},
      {wxID_ABOUT, "About...", "Show about dialog", wxACCEL_CTRL, 'A'},
  };
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), 2u);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  EXPECT_EQ(bar->GetMenuLabel(1), "&Help");
  EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 5u);
  for (const MenuRow& row : rows) {
    const wxMenuItem* item = bar->FindItem(row.id);
    ASSERT_NE(item, nullptr) << row.label;
    EXPECT_EQ(item->GetItemLabelText(), row.label);
    EXPECT_EQ(item->GetHelp(), row.help);
    // GetAccel hands back a new entry that the caller owns, hence the unique_ptr.
    const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_TRUE(accel) << row.label;
    EXPECT_EQ(accel->GetFlags(), row.modifier) << row.label;
    EXPECT_EQ(accel->GetKeyCode(), row.key) << row.label;
  }
}

TEST_F(MonitorTest, ToolBarHasThreeTransparentToolsAndASeparator) {
  wxToolBar* bar = frame->GetToolBar();
  ASSERT_NE(bar, nullptr);
  // Three tools plus the separator at position 2.
  ASSERT_EQ(bar->GetToolsCount(), 4u);
  const struct {
    int id;
    const char* help;
  } tools[] = {{VorlaServerFrame::ID_CHANGE_SERVICE, "Change IPC service"},
               {VorlaServerFrame::ID_CLEAR_LOG, "Clear log list"},
               {wxID_SEPARATOR, ""},
               {wxID_ABOUT, "About vorlaServer"}};
  for (size_t i = 0; i < 4; ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->IsSeparator(), tools[i].id == wxID_SEPARATOR) << i;
    if (tool->IsSeparator())
      continue;
    EXPECT_EQ(tool->GetId(), tools[i].id);
    EXPECT_EQ(tool->GetShortHelp(), tools[i].help);
    EXPECT_TRUE(tool->GetLabel().empty());
    const wxBitmap image = tool->GetNormalBitmap();
    EXPECT_EQ(image.GetSize(), wxSize(16, 15)) << tools[i].help;
    const wxImage pixels = image.ConvertToImage();
    EXPECT_TRUE(pixels.HasMask() || pixels.HasAlpha()) << tools[i].help;
    // (0, 14) is the bottom-left pixel of the 16 by 15 image.
    EXPECT_TRUE(pixels.IsTransparent(0, 14)) << tools[i].help;
  }
}

TEST_F(MonitorTest, OneMessagePerWriteGivesWholeLinesInOrder) {
  TestClient& client = connectClient();
  EXPECT_EQ(log(), LISTENING + ACCEPTED);
  client.send(single(5, 1));
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + lineOf(5, 1)));
  client.send(single(6, 2));
  client.send(single(7, 3));
  EXPECT_TRUE(logBecomes(LISTENING + ACCEPTED + lineOf(5, 1) + lineOf(6, 2) + lineOf(7, 3)));
  EXPECT_EQ(status(), "1 clients connected");
}

// The pause after each byte gives the monitor time to read it alone; until the twelfth byte, the
// log must still show only the connection lines.
TEST_F(MonitorTest, MessageWrittenAByteAtATimeGivesOneWholeLine) {
  TestClient& client = connectClient();
  const Bytes message = single(12, 345);
  for (size_t i = 0; i < message.size(); ++i) {
    client.send(Bytes{message[i]});
    EventPump::pumpFor(10ms);
    if (i + 1 < message.size()) {
      ASSERT_EQ(log(), LISTENING + ACCEPTED) << "a partial message reached the log";
    }
  }
  EXPECT_TRUE(logBecomes(LISTENING + ACCEPTED + lineOf(12, 345)));
}

TEST_F(MonitorTest, ThreeMessagesInOneWriteGiveThreeLines) {
  TestClient& client = connectClient();
  client.send(many(2, 10, 3));
  EXPECT_TRUE(logBecomes(LISTENING + ACCEPTED + linesOf(2, 10, 3)));
}

enum class Ending { close, reset, halfClose };

// One way a peer ends its connection: whether it waits until the monitor has
// taken it and has shown its first message, single(1, 1), what it sends right
// before it ends, and how it ends.
struct PeerEnding {
  const char* name;
  bool waitsForAccept;
  bool waitsForALine;
  Bytes last;
  Ending ending;
  std::string shown; // the client's lines in the log, between its connection and its loss
};

// Lets gtest name a failing parameter instead of dumping its bytes.
void PrintTo(const PeerEnding& ending, std::ostream* out) { *out << ending.name; }

Bytes concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// count must not exceed the size of bytes.
Bytes firstBytes(const Bytes& bytes, size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

class PeerEndingTest : public MonitorTest, public testing::WithParamInterface<PeerEnding> {};

// Another client stays connected throughout: the loss takes one off the
// count, and the monitor goes on reading the others and accepting new ones.
TEST_P(PeerEndingTest, IsLoggedAsLostAndTheMonitorGoesOn) {
  const PeerEnding& peer = GetParam();
  TestClient& bystander = connectClient();
  std::string expected = LISTENING + ACCEPTED + ACCEPTED;
  TestClient* client = nullptr;
  if (peer.waitsForAccept) {
    client = &connectClient();
  } else {
    clients.push_back(std::make_unique<TestClient>(port));
    client = clients.back().get();
    ASSERT_TRUE(client->connected());
  }
  if (peer.waitsForALine) {
    client->send(single(1, 1));
    ASSERT_TRUE(logBecomes(expected + lineOf(1, 1)));
  }
  // An empty last sends nothing.
  client->send(peer.last);
  switch (peer.ending) {
  case Ending::close:
    client->close();
    break;
  case Ending::reset:
    client->reset();
    break;
  case Ending::halfClose:
    client->halfClose();
    break;
  }
  // The second accept line is there whichever way the client connected.
  expected = LISTENING + ACCEPTED + ACCEPTED + peer.shown + LOST;
  EXPECT_TRUE(logBecomes(expected)) << log();
  EXPECT_TRUE(statusBecomes("1 clients connected")) << status();
  // After the peer half-closes, the monitor must shut its own side rather than keep the connection
  // open.
  if (peer.ending == Ending::halfClose) {
    EXPECT_TRUE(client->closedByPeer(2000ms)) << "the monitor kept the half-closed connection";
  }
  // The pause shows that nothing is appended late, such as a second loss or a line from leftover
  // bytes.
  EventPump::pumpFor(50ms);
  EXPECT_EQ(log(), expected);

  // The bystander's line shows the monitor still reads other connections after the loss.
  bystander.send(single(2, 2));
  expected += lineOf(2, 2);
  EXPECT_TRUE(logBecomes(expected)) << log();
  TestClient fresh(port);
  ASSERT_TRUE(fresh.connected());
  EXPECT_TRUE(statusBecomes("2 clients connected")) << status();
  fresh.send(single(3, 3));
  EXPECT_TRUE(logBecomes(expected + ACCEPTED + lineOf(3, 3))) << log();
}

// The cut rows leave five or seven stray bytes of an unfinished message; these give no line, only
// the loss.
INSTANTIATE_TEST_SUITE_P(
    Endings, PeerEndingTest,
    testing::Values(
        PeerEnding{"CleanClose", true, true, {}, Ending::close, lineOf(1, 1)},
        PeerEnding{"WroteAndClosed", true, false, many(1, 1, 3), Ending::close, linesOf(1, 1, 3)},
        PeerEnding{"ResetAtOnce", false, false, {}, Ending::reset, ""},
        PeerEnding{"ResetAfterAFewBytes", true, true, firstBytes(single(1, 2), 5), Ending::reset,
                   lineOf(1, 1)},
        PeerEnding{"HalfCloseThenWait", true, false, single(1, 1), Ending::halfClose, lineOf(1, 1)},
        PeerEnding{"CloseInTheMiddleOfAMessage", true, false,
                   concat(single(1, 1), firstBytes(single(1, 2), 7)), Ending::close, lineOf(1, 1)}),
    [](const testing::TestParamInfo<PeerEnding>& row) { return std::string(row.param.name); });

// The 1,001st message line clears the log first, so only the new line stays; the connection lines
// at the top are not counted.
TEST_F(MonitorTest, ThousandAndFirstLineClearsTheLog) {
  TestClient& client = connectClient();
  client.send(many(3, 1, 1000));
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + linesOf(3, 1, 1000)));
  client.send(single(3, 1001));
  EXPECT_TRUE(logBecomes(lineOf(3, 1001)));
}

TEST_F(MonitorTest, ThousandAndOneMessagesInOneWriteLeaveTheLastLine) {
  TestClient& client = connectClient();
  // The clear happens in the middle of the burst, after the 1,000th line.
  client.send(many(4, 1, 1001));
  EXPECT_TRUE(logBecomes(lineOf(4, 1001)));
}

TEST_F(MonitorTest, LongStreamInOneWriteIsReadToTheEnd) {
  TestClient& client = connectClient();
  // The 360,000 bytes are written from a thread, because a send from this thread would block once
  // the socket buffers fill, with no events pumped to read them.
  std::thread writer([&] { client.send(many(5, 1, 30000)); });
  const bool done = logBecomes(linesOf(5, 29001, 1000), 30000ms);
  writer.join();
  const std::string text = log();
  // On failure, only the last 200 characters are printed.
  EXPECT_TRUE(done) << text.substr(text.size() > 200 ? text.size() - 200 : 0);
}

TEST_F(MonitorTest, AfterClearTheNextAutomaticClearComesSooner) {
  TestClient& client = connectClient();
  client.send(many(1, 1, 600));
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + linesOf(1, 1, 600)));
  // The manual clear empties the view, but the line count goes on from 600. The 401st line after
  // the clear is therefore the 1,001st and clears the log again.
  command(VorlaServerFrame::ID_CLEAR_LOG);
  EXPECT_EQ(log(), "");
  client.send(many(1, 601, 400));
  ASSERT_TRUE(logBecomes(linesOf(1, 601, 400)));
  client.send(single(1, 1001));
  EXPECT_TRUE(logBecomes(lineOf(1, 1001)));
}

TEST_F(MonitorTest, ScissorsToolClearsTheLog) {
  ASSERT_EQ(log(), LISTENING);
  // Calls the toolbar's click handler directly, as a press of that tool would.
  frame->GetToolBar()->OnLeftClick(VorlaServerFrame::ID_CLEAR_LOG, false);
  EXPECT_EQ(log(), "");
}

TEST_F(MonitorTest, BlockDumpReplacesTheLogAndLinesFollowBelowIt) {
  TestClient& client = connectClient();
  client.send(single(1, 1));
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + lineOf(1, 1)));
  client.send(blockOf("Default"));
  // The dump replaces everything before it, the earlier line included.
  ASSERT_TRUE(logBecomes(DEFAULT_DUMP));
  client.send(many(2, 1, 2));
  EXPECT_TRUE(logBecomes(DEFAULT_DUMP + linesOf(2, 1, 2)));
}

TEST_F(MonitorTest, LargeBlockWrittenInPiecesGivesOneDump) {
  TestClient& client = connectClient();
  const Bytes values(4 * 10000, 1);
  // The total is 24 + 40,000 + 4 = 40,028 bytes, so Block size is 40,020; the block is written in
  // 7,000-byte pieces with pumping in between.
  const Bytes message = wire::encodeBlock(0, values.data(), 10000, "big", 0, 0, 0);
  for (size_t at = 0; at < message.size(); at += 7000) {
    client.send(
        Bytes(message.begin() + static_cast<std::ptrdiff_t>(at),
              message.begin() + static_cast<std::ptrdiff_t>(std::min(message.size(), at + 7000))));
    EventPump::pumpFor(5ms);
  }
  ASSERT_TRUE(
      EventPump::until([&] { return log().rfind("SOCKET_INPUT -> BLOCK SEND\n", 0) == 0; }));
  const std::string dump = log();
  EXPECT_NE(dump.find("Block size: 40020\n"), std::string::npos);
  // Six header lines, 4,000 full lines of ten dumped bytes and one line for the last four of the
  // 40,004 bytes.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 6 + 4000 + 1);
}

class InvalidTotal : public MonitorTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(InvalidTotal, ClosesTheConnectionWithTheFatalLine) {
  TestClient& client = connectClient();
  Bytes bytes = single(1, 1);
  // Channel -1 writes the all-ones marker, so the value word becomes the block's total and the
  // zero signature begins the user words.
  const Bytes marker = single(-1, static_cast<int32_t>(GetParam()), 0);
  bytes.insert(bytes.end(), marker.begin(), marker.end());
  const Bytes after = single(2, 2);
  bytes.insert(bytes.end(), after.begin(), after.end());
  client.send(bytes);
  // The line before the bad header is shown and the single after it is not; the connection is
  // closed and no longer counted.
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + lineOf(1, 1) + FATAL));
  EXPECT_EQ(status(), "0 clients connected");
  EXPECT_TRUE(client.closedByPeer(2000ms));
  EventPump::pumpFor(50ms);
  EXPECT_EQ(log(), LISTENING + ACCEPTED + lineOf(1, 1) + FATAL);
}

// Totals below the 24-byte header, 2^31 and one past 16 MiB.
INSTANTIATE_TEST_SUITE_P(Totals, InvalidTotal,
                         testing::Values(0u, 8u, 20u, 0x80000000u, 16u * 1024 * 1024 + 1));

TEST_F(MonitorTest, StalledClientDoesNotHoldUpAnother) {
  TestClient& slow = connectClient();
  TestClient& fast = connectClient();
  EXPECT_EQ(status(), "2 clients connected");
  const Bytes stalled = single(8, 80);
  // Seven of the twelve bytes are sent, so the slow client's message stays incomplete while the
  // other client's lines must still appear.
  slow.send(Bytes(stalled.begin(), stalled.begin() + 7));
  EventPump::pumpFor(20ms);
  fast.send(many(9, 1, 3));
  const std::string before = LISTENING + ACCEPTED + ACCEPTED;
  ASSERT_TRUE(logBecomes(before + linesOf(9, 1, 3)));
  slow.send(Bytes(stalled.begin() + 7, stalled.end()));
  EXPECT_TRUE(logBecomes(before + linesOf(9, 1, 3) + lineOf(8, 80)));
}

TEST_F(MonitorTest, TwoClientsSendingAtOnceGiveOnlyWholeLines) {
  constexpr int COUNT = 400;
  TestClient& first = connectClient();
  TestClient& second = connectClient();
  // Each thread writes its 400 messages in random pieces of 1 to 40 bytes with fixed seeds. Both
  // streams interleave at the server and are cut inside messages.
  auto sendInPieces = [](const TestClient& client, int32_t channel, unsigned seed) {
    const Bytes bytes = many(channel, 1, COUNT);
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> piece(1, 40);
    for (size_t at = 0; at < bytes.size();) {
      const size_t n = std::min(piece(random), bytes.size() - at);
      client.send(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + n)));
      at += n;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  };
  // std::cref keeps std::thread from trying to copy the non-copyable client.
  std::thread a(sendInPieces, std::cref(first), 21, 1u);
  std::thread b(sendInPieces, std::cref(second), 22, 2u);
  const auto lineCount = [&] {
    const std::string text = log();
    return std::count(text.begin(), text.end(), '\n');
  };
  // Six connection lines from listening and two accepts, plus 800 message lines, which stay under
  // the 1,000-line clear.
  const bool all = EventPump::until([&] { return lineCount() == 2 * COUNT + 6; }, 20000ms);
  a.join();
  b.join();
  ASSERT_TRUE(all) << lineCount();
  std::istringstream lines(log());
  std::string line;
  int next[2] = {1, 1};
  int singles = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("SOCKET_INPUT", 0) != 0)
      continue;
    ++singles;
    // Index 0 for channel 21 and 1 for channel 22; each channel's values must arrive whole and in
    // order.
    const int channel = line.rfind("SOCKET_INPUT -> Ch: 21 ", 0) == 0 ? 0 : 1;
    EXPECT_EQ(line + "\n", lineOf(21 + channel, next[channel])) << "mixed or out of order";
    ++next[channel];
  }
  EXPECT_EQ(singles, 2 * COUNT);
}

TEST_F(MonitorTest, ChangingThePortKeepsClientsAndListensOnTheNewPort) {
  TestClient& client = connectClient();
  NumberDialogSeen seen;
  // The dialog accepts ports up to 10000: pick a free one in that range.
  unsigned short target = 0;
  // Probes from 9000 upward by connecting and takes the first port nobody answers on; each probe
  // closes as it goes out of scope.
  for (unsigned short candidate = 9000; candidate < 10000 && target == 0; ++candidate) {
    TestClient probe(candidate);
    if (!probe.connected())
      target = candidate;
  }
  ASSERT_NE(target, 0);
  {
    DialogAnswer answer(typeNumber(target, wxID_OK, seen));
    command(VorlaServerFrame::ID_CHANGE_SERVICE);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(toStd(seen.title), "IPC service change");
  EXPECT_EQ(seen.proposed, 3000);
  // Changing the port clears the log down to the new listening line, while the existing client
  // stays connected and counted.
  EXPECT_EQ(log(), LISTENING);
  EXPECT_EQ(toStd(frame->GetTitle()),
            "vorlaServer, ver. 1.00 [service: " + std::to_string(target) + "]");
  EXPECT_EQ(status(), "1 clients connected");
  client.send(single(1, 5));
  ASSERT_TRUE(logBecomes(LISTENING + lineOf(1, 5)));
  // The old port no longer accepts connections.
  EXPECT_FALSE(TestClient(port).connected());
  TestClient fresh(target);
  EXPECT_TRUE(fresh.connected());
  EXPECT_TRUE(statusBecomes("2 clients connected"));
}

struct RefusedAnswer {
  const char* name;
  int number;
  int button;
};

void PrintTo(const RefusedAnswer& answer, std::ostream* out) { *out << answer.name; }

class RefusedPort : public MonitorTest, public testing::WithParamInterface<RefusedAnswer> {};

// A zero port with OK and any port with Cancel both leave the frame as it was, still listening on
// the old port.
TEST_P(RefusedPort, LeavesPortLogAndTitleAsTheyWere) {
  const std::string title = toStd(frame->GetTitle());
  NumberDialogSeen seen;
  {
    DialogAnswer answer(typeNumber(GetParam().number, GetParam().button, seen));
    command(VorlaServerFrame::ID_CHANGE_SERVICE);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(seen.proposed, 3000);
  EXPECT_EQ(log(), LISTENING);
  EXPECT_EQ(toStd(frame->GetTitle()), title);
  EXPECT_TRUE(TestClient(port).connected());
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedPort,
                         testing::Values(RefusedAnswer{"Zero", 0, wxID_OK},
                                         RefusedAnswer{"Cancel", 4321, wxID_CANCEL}),
                         [](const testing::TestParamInfo<RefusedAnswer>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(MonitorTest, SecondMonitorOnTheSamePortCannotListen) {
  other = open(port);
  // The second frame fails to listen but still titles itself with the port; the client it cannot
  // take is counted by the first frame only.
  EXPECT_EQ(toStd(other->GetLogView()->GetValue()), "could not listen at the specified port\n\n");
  EXPECT_EQ(toStd(other->GetTitle()),
            "vorlaServer, ver. 1.00 [service: " + std::to_string(port) + "]");
  TestClient client(port);
  ASSERT_TRUE(client.connected());
  EXPECT_TRUE(statusBecomes("1 clients connected"));
  EXPECT_EQ(toStd(other->GetStatusBar()->GetStatusText(1)), "0 clients connected");
}

TEST_F(MonitorTest, RestartsOnItsPortRightAfterClosingConnections) {
  TestClient& client = connectClient();
  // Channel -1 with value 4 is a block header with a total of 4, which the monitor refuses.
  client.send(single(-1, 4, 0));
  ASSERT_TRUE(logBecomes(LISTENING + ACCEPTED + FATAL));
  ASSERT_TRUE(client.closedByPeer(2000ms));
  // Reopening at once on the same port must listen again, right after a connection was closed.
  frame->Destroy();
  EventPump::flush();
  frame = open(port);
  EXPECT_EQ(log(), LISTENING);
  EXPECT_TRUE(TestClient(port).connected());
}

TEST_F(MonitorTest, AboutToolAndMenuShowTheSameBox) {
  std::vector<std::string> texts;
  DialogAnswer answer([&](wxDialog* dialog) {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) {
      ADD_FAILURE() << "not a message box";
      return static_cast<int>(wxID_CANCEL);
    }
    // Title and message are joined so both routes can be compared as one string; returning OK
    // answers the box without showing it.
    texts.push_back(toStd(box->GetTitle()) + "|" + toStd(box->GetMessage()));
    return static_cast<int>(wxID_OK);
  });
  command(wxID_ABOUT);
  frame->GetToolBar()->OnLeftClick(wxID_ABOUT, false);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[0].rfind("vorlaServer, ver. 1.00|[Socket server for vorlaControl]\n", 0), 0u)
      << texts[0];
  // The joined text holds exactly two line breaks, one of them after the first line of the
  // message.
  EXPECT_EQ(std::count(texts[0].begin(), texts[0].end(), '\n'), 2);
}

TEST_F(MonitorTest, ExitClosesTheWindow) {
  // The weak reference turns null once the frame is deleted; frame is reset so TearDown does not
  // destroy it twice.
  const wxWeakRef<VorlaServerFrame> watched(frame);
  command(wxID_EXIT);
  EXPECT_TRUE(EventPump::until([&] { return !watched; }));
  frame = nullptr;
  // Closing the window also stopped listening on its port.
  EXPECT_FALSE(TestClient(port).connected());
}

} // namespace

// A burst read in large pieces shows the same log as handling each message on
// its own: the automatic clear after 1,000 lines and the block's replacement
// keep their order.
struct Burst {
  const char* name;
  int before; // single values before the block
  int after;  // single values after it
};

class BurstTest : public MonitorTest, public testing::WithParamInterface<Burst> {};

// The log after each message handled on its own, starting from a fresh
// connection's log.
std::string oneByOne(int before, int after) {
  std::string text = LISTENING + ACCEPTED;
  int lines = 0;
  // Counts message lines only, starting from zero under the connection lines; because the check
  // comes before adding, the 1,001st line clears first.
  auto addLine = [&](int value) {
    if (lines >= 1000) {
      text.clear();
      lines = 0;
    }
    text += lineOf(1, value);
    ++lines;
  };
  for (int i = 1; i <= before; ++i)
    addLine(i);
  // The dump replaces the text but leaves the count, as the monitor does.
  text = DEFAULT_DUMP;
  for (int i = before + 1; i <= before + after; ++i)
    addLine(i);
  return text;
}

TEST_P(BurstTest, ShowsWhatMessageByMessageHandlingShows) {
  const Burst burst = GetParam();
  TestClient& client = connectClient();
  Bytes bytes = many(1, 1, burst.before);
  const Bytes block = blockOf("Default");
  bytes.insert(bytes.end(), block.begin(), block.end());
  const Bytes after = many(1, burst.before + 1, burst.after);
  bytes.insert(bytes.end(), after.begin(), after.end());
  // All messages go in one write, so they can reach the monitor in large pieces.
  client.send(bytes);
  const std::string expected = oneByOne(burst.before, burst.after);
  EXPECT_TRUE(logBecomes(expected));
  // A pause and a second check catch lines appended after the expected text was reached.
  EventPump::pumpFor(100ms);
  EXPECT_EQ(log(), expected);
}

// With 5,000 before, clears at 1,001 through 4,001 leave 1,000 lines, the dump replaces them, and
// the first of three later lines clears the dump away. With 4,500 before, 500 lines remain, and
// the 300 after the dump bring the count only to 800.
INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest,
                         testing::Values(Burst{"FiveThousandThenTheBlock", 5000, 0},
                                         Burst{"BlockBetweenClears", 4500, 300},
                                         Burst{"ClearRightAfterTheBlock", 5000, 3}),
                         [](const testing::TestParamInfo<Burst>& burst) {
                           return burst.param.name;
                         });

// The view is refreshed at most every 50 ms, yet no message waits long: one
// after a quiet spell, and one right after another was shown. The best of a
// few tries counts, so a busy machine's scheduling does not decide.
TEST_F(MonitorTest, SingleMessageAppearsWithinAHundredMilliseconds) {
  TestClient& client = connectClient();
  std::string expected = LISTENING + ACCEPTED;
  int value = 0;
  // Measures the time from the send until the new line is in the log.
  auto latency = [&] {
    const auto sent = std::chrono::steady_clock::now();
    client.send(single(5, ++value));
    expected += lineOf(5, value);
    EXPECT_TRUE(logBecomes(expected, 1000ms));
    return std::chrono::steady_clock::now() - sent;
  };
  // Starting at the maximum lets std::min keep the best of the five tries.
  auto afterQuiet = std::chrono::steady_clock::duration::max();
  auto afterAnother = afterQuiet;
  for (int attempt = 0; attempt < 5; ++attempt) {
    // The pause makes the first message of each try follow a quiet spell; the second follows right
    // after the first is shown.
    EventPump::pumpFor(100ms);
    afterQuiet = std::min(afterQuiet, latency());
    afterAnother = std::min(afterAnother, latency());
  }
  EXPECT_LT(afterQuiet, 100ms);
  EXPECT_LT(afterAnother, 100ms);
}
