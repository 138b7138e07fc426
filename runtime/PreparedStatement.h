#pragma once

// A callback statement in the interpreter's prepared form. The machine keeps
// one for each statement it has run, for as long as it lives; only the
// interpreter knows what is inside.
class PreparedStatement {
public:
  virtual ~PreparedStatement() = default;
};
