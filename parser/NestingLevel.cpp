/*
 * Opens one more level, refusing it once depth reaches maxNesting.
 */
#include "NestingLevel.h"

#include "CompileError.h"

NestingLevel::NestingLevel(int& depth_, const antlr::RefToken& at) : depth(depth_) {
  if (depth >= maxNesting)
    throw CompileError(at, "nesting too deep");
  ++depth;
}
