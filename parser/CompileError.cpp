/*
 * Formats compile errors as "line L:C: message" from the line and column of the token they point
 * at.
 */
#include "CompileError.h"

#include <antlr/Token.hpp>

#include <locale>
#include <sstream>

namespace {

std::string positioned(const antlr::RefToken& at, const std::string& message) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << "line " << at->getLine() << ":" << at->getColumn() << ": " << message;
  return text.str();
}

} // namespace

CompileError::CompileError(const antlr::RefToken& at, const std::string& message)
    : antlr::ANTLRException(positioned(at, message)) {}
