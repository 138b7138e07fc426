#pragma once

#include <antlr/ANTLRException.hpp>
#include <antlr/TokenRefCount.hpp>

#include <string>

// A compile error at a token, in the one form of every compile error:
// "line L:C: message".
class CompileError : public antlr::ANTLRException {
public:
  CompileError(const antlr::RefToken& at, const std::string& message);
};
