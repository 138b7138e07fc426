/*
 * Builds the service path and the byte block of the single-instance hand-over without the toolkit.
 * A second start turns its arguments into NUL-terminated strings followed by an extra NUL, and the
 * running instance parses them back. Relative document paths can first be made absolute against a
 * given folder.
 */
#include "HandOver.h"

std::string instanceName(const std::string& appname, const std::string& user) {
  return appname + user + ".ipc";
}

std::string handOverService(const std::string& instance, const std::string& runtimeDir,
                            const std::string& home) {
  // An empty or relative runtime folder falls back to home; when home is empty too, the service is
  // empty.
  const std::string& folder = !runtimeDir.empty() && runtimeDir.front() == '/' ? runtimeDir : home;
  if (folder.empty())
    return {};
  std::string path = folder;
  if (path.back() != '/')
    path += '/';
  path += instance + ".socket";
  return path.size() <= UNIX_SOCKET_PATH_MAX ? path : std::string();
}

std::optional<std::string> buildHandOverBlock(const std::vector<std::string>& arguments) {
  // One byte for the final NUL plus each argument and its terminator: {"a", "bc"} gives 1 + 2 + 3
  // = 6 bytes.
  std::size_t size = 1;
  for (const std::string& argument : arguments)
    size += argument.size() + 1;
  if (size > HANDOVER_BLOCK_MAX)
    return std::nullopt;
  std::string block;
  block.reserve(size);
  for (const std::string& argument : arguments) {
    block += argument;
    block += '\0';
  }
  block += '\0';
  return block;
}

std::vector<std::string> parseHandOverBlock(const char* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != '\0')
      continue;
    // Two NULs in a row end the list, so parsing stops at the first empty argument after the
    // start.
    if (i > 0 && data[i - 1] == '\0')
      break;
    arguments.emplace_back(data + start, i - start);
    start = i + 1;
  }
  return arguments;
}

std::vector<std::string> absoluteDocumentArguments(const std::vector<std::string>& arguments,
                                                   const std::string& folder) {
  std::vector<std::string> result = arguments;
  bool optionsEnded = false;
  // Index 0 is the program path. Once "--" has appeared, later arguments that begin with '-' are
  // treated as paths.
  for (std::size_t i = 1; i < result.size(); ++i) {
    std::string& argument = result[i];
    if (argument.empty() || argument.front() == '/')
      continue;
    if (!optionsEnded && argument.front() == '-') {
      optionsEnded = argument == "--";
      continue;
    }
    argument = folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + argument;
  }
  return result;
}
