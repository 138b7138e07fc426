#pragma once

#include "MessageDecoder.h"

#include <string>

// Every text the monitor writes into its log, title and status bar. Numbers
// are written the "C" way whatever the process locale.
namespace logtext {

inline constexpr char LISTENING[] = "server listening...\n\n";
inline constexpr char NOT_LISTENING[] = "could not listen at the specified port\n\n";
inline constexpr char CONNECTION[] = "SOCKET_CONNECTION: ";
inline constexpr char UNEXPECTED_EVENT[] = "unexpected event\n";
inline constexpr char ACCEPTED[] = "new client connection accepted\n\n";
inline constexpr char NOT_ACCEPTED[] = "error: couldn't accept a new connection\n\n";
inline constexpr char INVALID_SIZE[] = "INVALID DATA SIZE - Fatal error: connection closed\n\n";
inline constexpr char LOST[] = "SOCKET_LOST -> deleting socket\n\n";
inline constexpr char PROGRAM_NAME[] = "vorlaServer, ver. 1.00";

// "SOCKET_INPUT -> Ch: 5 Val (float): 1.500000 Val (long): 1069547520 Sig: 42\n"
std::string singleValue(const dataPacket& packet);
void appendSingleValue(std::string& out, const dataPacket& packet);

// The header lines, then every data byte as a signed number, ten to a line.
std::string blockDump(const BlockMessage& block);

// The text the log shows for a message: its line, its dump or the fatal text.
std::string forMessage(const ReceivedMessage& message);
void appendMessage(std::string& out, const ReceivedMessage& message);

// "3 clients connected"
std::string clientCount(int count);

// "vorlaServer, ver. 1.00 [service: 3000]"
std::string title(int port);

} // namespace logtext
