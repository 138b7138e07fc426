#pragma once

#include <string>
#include <vector>

// Writes contents to a new file beside path and renames it over path once
// every byte is written and the file is closed. False when any step failed;
// path is then left as it was and the new file is removed. A symbolic link
// stays: the file it leads to is replaced.
bool writeFileAtomically(const std::string& path, const std::string& contents);
// The same with contents in pieces, written in order.
bool writeFileAtomically(const std::string& path, const std::vector<std::string>& pieces);
