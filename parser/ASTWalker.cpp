#include "ASTWalker.h"

#include "AbstractVariable.h"
#include "CycleAST.h"
#include "SocketIPC.h"
#include "VirtualMachine.h"

#include <antlr/ANTLRException.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

const MyAST* child(const MyAST* node) { return node->firstChild(); }
const MyAST* sibling(const MyAST* node) { return node->nextSibling(); }

const std::string& text(const MyAST* node) { return node->getTextRef(); }

char firstChar(const MyAST* node) {
  const std::string& t = text(node);
  return t.empty() ? '\0' : t[0];
}

// Compares with a literal without strlen or a library call.
template <size_t N> bool is(const std::string& t, const char (&literal)[N]) {
  return t.size() == N - 1 && std::memcmp(t.data(), literal, N - 1) == 0;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A body statement's root ends the condition chain that runs into it.
bool isStatement(const std::string& t) { return is(t, "=") || is(t, "while") || is(t, "if"); }

[[noreturn]] void fail(const MyAST* node, const std::string& message) {
  throw antlr::ANTLRException("line " + std::to_string(node->getLine()) + ": " + message);
}

[[noreturn]] void unknownToken(const MyAST* node) {
  fail(node, "unknown token '" + text(node) + "'");
}

[[noreturn]] void notFound(const std::string& name) {
  throw std::runtime_error("identifier '" + name + "' not found");
}

// A node whose chain is missing cannot be read.
const MyAST* required(const MyAST* next, const MyAST* owner) {
  if (!next)
    unknownToken(owner);
  return next;
}

// The decimal number whole.fraction (fraction may be empty), rounded once to
// float; the digits are read independently of the locale.
float decimal(std::string_view whole, std::string_view fraction) {
  // Up to nine digits fit an exact integer that converts with one rounding.
  if (fraction.empty() && whole.size() <= 9) {
    uint32_t n = 0;
    for (const char c : whole) {
      if (!isDigit(c))
        break;
      n = 10 * n + static_cast<uint32_t>(c - '0');
    }
    return static_cast<float>(n);
  }
  char buffer[64];
  std::string spill;
  std::string_view number = whole;
  if (!fraction.empty()) {
    const size_t length = whole.size() + 1 + fraction.size();
    if (length <= sizeof buffer) {
      std::memcpy(buffer, whole.data(), whole.size());
      buffer[whole.size()] = '.';
      std::memcpy(buffer + whole.size() + 1, fraction.data(), fraction.size());
      number = std::string_view(buffer, length);
    } else {
      spill.append(whole).append(1, '.').append(fraction);
      number = spill;
    }
  }
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range)
    value = whole.find_first_not_of('0') == std::string_view::npos
                ? 0.0f
                : std::numeric_limits<float>::infinity();
  return value;
}

// Truncates an index toward zero; false when it is not within 0 to size - 1.
bool inBounds(float index, float size, long& i) {
  if (std::isnan(index))
    return false;
  i = truncateToLong(index);
  return i >= 0 && i < truncateToLong(size);
}

// One run of statements against a machine, sending or silent.
class Interpreter {
public:
  Interpreter(VirtualMachine& machine, SocketIPC& socket, bool silent,
              ASTWalker::LoopBudget& budget)
      : m_machine(machine), m_socket(socket), m_silent(silent), m_budget(budget) {}

  void statement(const MyAST* node);
  void assign(const MyAST* root);
  void cycle(const MyAST* node, bool loop);
  float chain(const MyAST* head);

private:
  float operand(const MyAST* node, const MyAST*& next, const MyAST*& lineNode);
  float number(const MyAST* digits, const MyAST*& next, const MyAST*& lineNode);
  float element(const MyAST* name, const MyAST* bracket);
  float call(const MyAST* function, const MyAST* paren);
  float apply(const MyAST* op, float v, float r, const MyAST* lineNode);
  void send(const AbstractVariable& var);

  VirtualMachine& m_machine;
  SocketIPC& m_socket;
  const bool m_silent;
  ASTWalker::LoopBudget& m_budget; // shared by every loop of the run
};

void Interpreter::statement(const MyAST* node) {
  const std::string& t = text(node);
  if (is(t, "="))
    assign(node);
  else if (is(t, "while"))
    cycle(node, true);
  else if (is(t, "if"))
    cycle(node, false);
  else
    fail(node, "statement expected");
}

// assignment: "="(name, value chain) or "="(name("[", index chain), value chain)
void Interpreter::assign(const MyAST* root) {
  const MyAST* target = required(child(root), root);
  const std::string& name = text(target);
  AbstractVariable* var;
  const MyAST* bracket = child(target);
  if (bracket && firstChar(bracket) == '[') {
    const float index = chain(required(sibling(bracket), bracket));
    const AbstractVariable* vector = m_machine.getVar(name);
    long i = 0;
    if (!inBounds(index, vector->max(), i))
      fail(target, "left boundary error on vector '" + name + "'");
    var = m_machine.findElement(name, i);
    if (!var)
      notFound(name + "_" + std::to_string(i));
  } else {
    var = m_machine.getVar(name);
  }

  const MyAST* valueHead = required(sibling(target), root);
  const float value = chain(valueHead);
  // Written so that a value that is not a number is out of range too.
  if (!(value >= var->min() && value <= var->max()))
    fail(valueHead, "value out of range " + text(valueHead));
  var->set(value);
  if (m_silent)
    return;
  if (!m_socket.isConnected())
    throw std::runtime_error("IPC system non connected");
  if (var->isSendable())
    send(*var);
}

void Interpreter::send(const AbstractVariable& var) {
  if (m_socket.send(m_machine.packetFor(var)))
    throw std::runtime_error("IPC error during data send");
}

// whileStm / ifStm: CycleAST("while" | "if"(condition chain, body roots), body)
void Interpreter::cycle(const MyAST* node, bool loop) {
  const auto* statement = dynamic_cast<const CycleAST*>(node);
  if (!statement)
    fail(node, "statement expected");
  const MyAST* condition = child(statement);
  if (!condition)
    return;
  const StatementList& body = statement->getBody();
  while (chain(condition) != 0.0f) { // not a number counts as true
    if (loop) {
      if (m_budget.left == 0)
        fail(statement, "loop limit exceeded");
      --m_budget.left;
    }
    for (const RefMyAST& each : body)
      this->statement(each.get());
    if (!loop)
      break;
  }
}

// expression chain: operand, then operator nodes whose children are their
// right-hand side
float Interpreter::chain(const MyAST* head) {
  const MyAST* lineNode = head;
  const MyAST* op = nullptr;
  float v = operand(head, op, lineNode);
  for (; op; op = sibling(op)) {
    if (isStatement(text(op)))
      break;
    const float r = chain(required(child(op), op));
    v = apply(op, v, r, lineNode);
  }
  return v;
}

float Interpreter::apply(const MyAST* op, float v, float r, const MyAST* lineNode) {
  const std::string& t = text(op);
  if (t.size() == 1) {
    switch (t[0]) {
    case '+':
      return v + r;
    case '-':
      return v - r;
    case '*':
      return v * r;
    case '/':
      if (r == 0.0f)
        fail(lineNode, "division by zero ");
      return v / r;
    case '<':
      return v < r ? 1.0f : 0.0f;
    case '>':
      return v > r ? 1.0f : 0.0f;
    default:
      break;
    }
  } else if (t.size() == 2 && t[1] == '=') {
    switch (t[0]) {
    case '<':
      return v <= r ? 1.0f : 0.0f;
    case '>':
      return v >= r ? 1.0f : 0.0f;
    case '=':
      return v == r ? 1.0f : 0.0f;
    case '!':
      return v != r ? 1.0f : 0.0f;
    default:
      break;
    }
  }
  fail(op, "invalid operator " + t);
}

// operand: number, "-"(number), name, name("[", index chain) or
// function("(", argument chain); next is the node after it
float Interpreter::operand(const MyAST* node, const MyAST*& next, const MyAST*& lineNode) {
  const char first = firstChar(node);
  if (isLetter(first) || first == '_') {
    next = sibling(node);
    const MyAST* inner = child(node);
    if (inner && firstChar(inner) == '[')
      return element(node, inner);
    if (inner && firstChar(inner) == '(')
      return call(node, inner);
    return static_cast<float>(*m_machine.getVar(text(node)));
  }
  if (isDigit(first))
    return number(node, next, lineNode);
  if (first == '-') {
    const MyAST* digits = child(node);
    if (!digits || !isDigit(firstChar(digits)))
      unknownToken(node);
    next = sibling(node);
    const MyAST* afterDigits = nullptr;
    const MyAST* fractionLine = nullptr;
    return -number(digits, afterDigits, fractionLine);
  }
  unknownToken(node);
}

// number: digits, or digits "." digits as three siblings
float Interpreter::number(const MyAST* digits, const MyAST*& next, const MyAST*& lineNode) {
  const MyAST* dot = sibling(digits);
  if (!dot || !is(text(dot), ".")) {
    next = dot;
    return decimal(text(digits), {});
  }
  const MyAST* fraction = sibling(dot);
  if (!fraction) {
    next = nullptr;
    return decimal(text(digits), {});
  }
  next = sibling(fraction);
  lineNode = fraction;
  return decimal(text(digits), text(fraction));
}

float Interpreter::element(const MyAST* name, const MyAST* bracket) {
  const float index = chain(required(sibling(bracket), bracket));
  const std::string& vectorName = text(name);
  const AbstractVariable* vector = m_machine.getVar(vectorName);
  long i = 0;
  if (!inBounds(index, vector->max(), i))
    fail(name, "right boundary error on vector '" + vectorName + "'");
  const AbstractVariable* var = m_machine.findElement(vectorName, i);
  if (!var)
    notFound(vectorName + "_" + std::to_string(i));
  return static_cast<float>(*var);
}

float Interpreter::call(const MyAST* function, const MyAST* paren) {
  const double x = chain(required(sibling(paren), paren));
  const std::string& t = text(function);
  if (is(t, "sin"))
    return static_cast<float>(std::sin(x));
  if (is(t, "cos"))
    return static_cast<float>(std::cos(x));
  if (is(t, "tan"))
    return static_cast<float>(std::tan(x));
  if (is(t, "sqrt"))
    return static_cast<float>(std::sqrt(x));
  unknownToken(function);
}

// A missing statement or chain has no line to report.
const MyAST* present(const RefMyAST& node, const char* message) {
  if (!node)
    throw antlr::ANTLRException(std::string("line 0: ") + message);
  return node.get();
}

} // namespace

ASTWalker::ASTWalker(SocketIPC* socket) : m_socket(socket) {}

void ASTWalker::exec(const RefMyAST& statement, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  exec(statement, machine, silent, budget);
}

void ASTWalker::exec(const RefMyAST& statement, VirtualMachine* machine, bool silent,
                     LoopBudget& budget) const {
  Interpreter(*machine, *m_socket, silent, budget)
      .statement(present(statement, "statement expected"));
}

void ASTWalker::assign(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  Interpreter(*machine, *m_socket, silent, budget).assign(present(node, "statement expected"));
}

void ASTWalker::cycle(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  Interpreter(*machine, *m_socket, silent, budget).cycle(present(node, "statement expected"), true);
}

void ASTWalker::ifCondition(const RefMyAST& node, VirtualMachine* machine, bool silent) const {
  LoopBudget budget;
  Interpreter(*machine, *m_socket, silent, budget)
      .cycle(present(node, "statement expected"), false);
}

float ASTWalker::eval(const RefMyAST& node, VirtualMachine* machine) const {
  LoopBudget budget;
  return Interpreter(*machine, *m_socket, true, budget).chain(present(node, "unknown token ''"));
}
