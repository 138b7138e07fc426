#pragma once

#include <string>

// String hash behind the snapshot and bank hash codes: 0 to 2147483647.
int DEKHash(const std::string& text);
