// The X server of a test, as the programs started on it meet it.
#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A connection to the display's socket that has not sent its set-up yet, as a
// program that has just started makes it.
class StartingClient {
public:
  explicit StartingClient(const std::string& display)
      : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~StartingClient() { close(m_fd); }
  StartingClient(const StartingClient&) = delete;
  StartingClient& operator=(const StartingClient&) = delete;

  bool connected() const { return m_connected; }

  // Whether the server closed the connection within the limit.
  bool closedWithin(int milliseconds) const {
    pollfd entry{m_fd, POLLIN, 0};
    char byte = 0;
    return poll(&entry, 1, milliseconds) == 1 && recv(m_fd, &byte, 1, MSG_PEEK) <= 0;
  }

  // Sends the set-up without authorization; whether the server accepts it.
  bool setUp() const {
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char status = 0;
    return send(m_fd, request, sizeof request, MSG_NOSIGNAL) == sizeof request &&
           recv(m_fd, &status, 1, 0) == 1 && status == 1;
  }

private:
  int m_fd;
  bool m_connected = false;
};

// A program that connects while the last client leaves keeps its connection:
// a server that resets then would close it, and the program could not open
// its display.
TEST(PrivateDisplayTest, ConnectionBeingSetUpOutlivesTheLastClient) {
  const PrivateDisplay display;
  const StartingClient starting(display.name());
  ASSERT_TRUE(starting.connected());

  Display* passing = XOpenDisplay(display.name().c_str());
  ASSERT_NE(passing, nullptr);
  XCloseDisplay(passing);

  EXPECT_FALSE(starting.closedWithin(1000));
  EXPECT_TRUE(starting.setUp());
}

} // namespace
