#pragma once

#include <string>

// Writes a help book: a zip archive with a project file of the given title
// and one page that carries the title too.
void writeHelpBook(const std::string& path, const std::string& title);
