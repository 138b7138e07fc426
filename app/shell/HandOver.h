#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The single-instance hand-over without the toolkit: the service a running
// instance listens on and the block that carries a second start's arguments.

constexpr std::size_t HANDOVER_BLOCK_MAX = 4096;  // block size, terminators included
constexpr std::size_t UNIX_SOCKET_PATH_MAX = 107; // longest path a Unix socket address holds
constexpr char HANDOVER_ACK_ITEM[] = "Executed";  // asked for after the block to confirm it

// The application name, the login id and ".ipc", without separators.
std::string instanceName(const std::string& appname, const std::string& user);

// Path of the hand-over socket, named after the instance: in runtimeDir when
// that is an absolute folder, else in home. Empty when the path does not fit
// a Unix socket address.
std::string handOverService(const std::string& instance, const std::string& runtimeDir,
                            const std::string& home);

// Every argument followed by a NUL byte, then one more NUL; none when the
// block would exceed HANDOVER_BLOCK_MAX bytes.
std::optional<std::string> buildHandOverBlock(const std::vector<std::string>& arguments);

// The arguments of a block: the NUL-terminated strings from its start up to
// the first empty one after the program path. An unterminated rest is dropped.
std::vector<std::string> parseHandOverBlock(const char* data, std::size_t size);

// The arguments with every document path made absolute against folder; the
// program path, options and empty arguments stay as they are.
std::vector<std::string> absoluteDocumentArguments(const std::vector<std::string>& arguments,
                                                   const std::string& folder);
