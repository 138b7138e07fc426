#pragma once

#include <antlr/TokenRefCount.hpp>

// One level of nesting (a frame, a parenthesis, an operator of a chain, a
// statement body) for as long as it lives; a level past maxNesting stops the compile
// with "nesting too deep" at the token that opens it.
class NestingLevel {
public:
  static constexpr int maxNesting = 1000;

  NestingLevel(int& depth, const antlr::RefToken& at);
  ~NestingLevel() { --depth; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

private:
  int& depth; // the levels open in the owner, this one included
};
