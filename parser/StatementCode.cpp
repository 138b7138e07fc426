#include "StatementCode.h"

#include "CycleAST.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using Op = StatementCode::Op;
using Failure = StatementCode::Failure;
using Operand = StatementCode::Operand;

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
  std::string number(whole);
  if (!fraction.empty())
    number.append(1, '.').append(fraction);
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range)
    value = whole.find_first_not_of('0') == std::string_view::npos
                ? 0.0f
                : std::numeric_limits<float>::infinity();
  return value;
}

// The code of an operator node's text; false for any other text.
bool binaryOp(const std::string& t, Op& op) {
  if (t.size() == 1) {
    switch (t[0]) {
    case '+':
      op = Op::ADD;
      return true;
    case '-':
      op = Op::SUBTRACT;
      return true;
    case '*':
      op = Op::MULTIPLY;
      return true;
    case '/':
      op = Op::DIVIDE;
      return true;
    case '<':
      op = Op::LESS;
      return true;
    case '>':
      op = Op::GREATER;
      return true;
    default:
      return false;
    }
  }
  if (t.size() == 2 && t[1] == '=') {
    switch (t[0]) {
    case '<':
      op = Op::LESS_EQUAL;
      return true;
    case '>':
      op = Op::GREATER_EQUAL;
      return true;
    case '=':
      op = Op::EQUAL;
      return true;
    case '!':
      op = Op::NOT_EQUAL;
      return true;
    default:
      return false;
    }
  }
  return false;
}

} // namespace

// Emits the code of a tree in the order in which a walk of the tree would
// evaluate it.
class StatementCode::Builder {
public:
  explicit Builder(StatementCode& out) : m_out(out) {}

  void statement(const MyAST* node);
  void assign(const MyAST* root);
  void cycle(const MyAST* node, bool loop);
  void chain(const MyAST* head);
  // Points each instruction that names a slot at it, once no slot moves.
  void linkSlots();

private:
  void operand(const MyAST* node, const MyAST*& next, const MyAST*& lineNode);
  float number(const MyAST* digits, const MyAST*& next, const MyAST*& lineNode);
  void call(const MyAST* function, const MyAST* paren);

  Instruction& emit(Op op, const MyAST* site = nullptr) {
    Instruction& instruction = m_out.code.emplace_back();
    instruction.op = op;
    instruction.site = site;
    return instruction;
  }
  void fail(Failure failure, const MyAST* site) { emit(Op::FAIL, site).failure = failure; }
  void emitNumber(float value) { emit(Op::NUMBER).number = value; }
  void emitSlot(Op op, const MyAST* name, const MyAST* site = nullptr) {
    emit(op, site).index = slot(name);
  }
  uint32_t slot(const MyAST* name);
  void fuseOperand(size_t start, Op code, const MyAST* site);
  size_t here() const { return m_out.code.size(); }
  void jumpHere(size_t from) { m_out.code[from].jump = static_cast<uint32_t>(here()); }
  size_t exitUnlessTrue(const MyAST* condition);

  StatementCode& m_out;
  std::unordered_map<std::string_view, uint32_t> m_slots; // by name
};

void StatementCode::Builder::linkSlots() {
  for (Instruction& each : m_out.code) {
    const bool binary = each.op >= Op::ADD && each.op <= Op::NOT_EQUAL;
    if ((binary && each.operand == Operand::SLOT) || each.op == Op::READ ||
        each.op == Op::READ_ELEMENT || each.op == Op::TARGET || each.op == Op::TARGET_ELEMENT)
      each.slot = &m_out.slots[each.index];
    if (each.leftNamed)
      each.left = &m_out.slots[each.leftIndex];
  }
}

uint32_t StatementCode::Builder::slot(const MyAST* name) {
  const auto [it, added] =
      m_slots.try_emplace(text(name), static_cast<uint32_t>(m_out.slots.size()));
  if (added)
    m_out.slots.push_back(Slot{name, nullptr, Access::VIRTUAL, {}});
  return it->second;
}

// Emits the operator; a right-hand side that is one number or one name
// (the code from start on) becomes its operand, and then a name read just
// before it, its left operand, is read by the operator too.
void StatementCode::Builder::fuseOperand(size_t start, Op code, const MyAST* site) {
  Instruction& last = m_out.code.back();
  if (here() != start + 1 || (last.op != Op::NUMBER && last.op != Op::READ)) {
    emit(code, site);
    return;
  }
  last.operand = last.op == Op::NUMBER ? Operand::NUMBER : Operand::SLOT;
  last.op = code;
  last.site = site;
  if (start == 0 || m_out.code[start - 1].op != Op::READ)
    return;
  // No jump lands on the operator: only on the first instruction of a
  // statement or a condition, which the name's instruction was.
  Instruction& before = m_out.code[start - 1];
  const uint32_t leftIndex = before.index;
  before = last;
  before.leftNamed = true;
  before.leftIndex = leftIndex;
  m_out.code.pop_back();
}

void StatementCode::Builder::statement(const MyAST* node) {
  const std::string& t = text(node);
  if (is(t, "="))
    assign(node);
  else if (is(t, "while"))
    cycle(node, true);
  else if (is(t, "if"))
    cycle(node, false);
  else
    fail(Failure::STATEMENT_EXPECTED, node);
}

// assignment: "="(name, value chain) or "="(name("[", index chain), value chain)
void StatementCode::Builder::assign(const MyAST* root) {
  const MyAST* target = child(root);
  if (!target)
    return fail(Failure::UNKNOWN_TOKEN, root);
  const MyAST* bracket = child(target);
  if (bracket && firstChar(bracket) == '[') {
    const MyAST* index = sibling(bracket);
    if (!index)
      return fail(Failure::UNKNOWN_TOKEN, bracket);
    chain(index);
    emitSlot(Op::TARGET_ELEMENT, target, target);
  } else {
    emitSlot(Op::TARGET, target);
  }
  const MyAST* valueHead = sibling(target);
  if (!valueHead)
    return fail(Failure::UNKNOWN_TOKEN, root);
  chain(valueHead);
  emit(Op::STORE, valueHead);
}

// whileStm / ifStm: CycleAST("while" | "if"(condition chain, body roots), body)
// A loop tests its condition after the body's code, where a pass that holds
// is counted and jumps back to the body.
void StatementCode::Builder::cycle(const MyAST* node, bool loop) {
  const auto* statement = dynamic_cast<const CycleAST*>(node);
  if (!statement)
    return fail(Failure::STATEMENT_EXPECTED, node);
  const MyAST* condition = child(statement);
  if (!condition)
    return;
  if (!loop) {
    const size_t exit = exitUnlessTrue(condition);
    for (const RefMyAST& each : statement->getBody())
      this->statement(each.get());
    return jumpHere(exit);
  }
  const size_t toTest = here();
  emit(Op::JUMP);
  const size_t body = here();
  for (const RefMyAST& each : statement->getBody())
    this->statement(each.get());
  jumpHere(toTest);
  const size_t exit = exitUnlessTrue(condition);
  Instruction& again = emit(Op::LOOP_AGAIN, statement);
  again.jump = static_cast<uint32_t>(body);
  jumpHere(exit);
}

// The condition's code and the jump taken when it is 0 (not a number counts
// as true); a comparison at its end jumps by itself. Returns that jump.
size_t StatementCode::Builder::exitUnlessTrue(const MyAST* condition) {
  chain(condition);
  Instruction& last = m_out.code.back();
  if (last.op >= Op::LESS && last.op <= Op::NOT_EQUAL) {
    last.branch = true;
    return here() - 1;
  }
  emit(Op::JUMP_IF_ZERO);
  return here() - 1;
}

// expression chain: operand, then operator nodes whose children are their
// right-hand side
void StatementCode::Builder::chain(const MyAST* head) {
  const MyAST* lineNode = head;
  const MyAST* op = nullptr;
  operand(head, op, lineNode);
  for (; op; op = sibling(op)) {
    const std::string& t = text(op);
    if (isStatement(t))
      break;
    const MyAST* right = child(op);
    if (!right)
      return fail(Failure::UNKNOWN_TOKEN, op);
    const size_t start = here();
    chain(right);
    Op code = Op::ADD;
    if (!binaryOp(t, code))
      return fail(Failure::INVALID_OPERATOR, op);
    fuseOperand(start, code, code == Op::DIVIDE ? lineNode : nullptr);
  }
}

// operand: number, "-"(number), name, name("[", index chain) or
// function("(", argument chain); next is the node after it, null after a
// failure
void StatementCode::Builder::operand(const MyAST* node, const MyAST*& next,
                                     const MyAST*& lineNode) {
  const char first = firstChar(node);
  if (isLetter(first) || first == '_') {
    next = sibling(node);
    const MyAST* inner = child(node);
    if (inner && firstChar(inner) == '[') {
      const MyAST* index = sibling(inner);
      if (!index) {
        next = nullptr;
        return fail(Failure::UNKNOWN_TOKEN, inner);
      }
      chain(index);
      return emitSlot(Op::READ_ELEMENT, node, node);
    }
    if (inner && firstChar(inner) == '(')
      return call(node, inner);
    return emitSlot(Op::READ, node);
  }
  if (isDigit(first))
    return emitNumber(number(node, next, lineNode));
  if (first == '-') {
    const MyAST* digits = child(node);
    if (!digits || !isDigit(firstChar(digits))) {
      next = nullptr;
      return fail(Failure::UNKNOWN_TOKEN, node);
    }
    next = sibling(node);
    const MyAST* afterDigits = nullptr;
    const MyAST* fractionLine = nullptr;
    return emitNumber(-number(digits, afterDigits, fractionLine));
  }
  next = nullptr;
  fail(Failure::UNKNOWN_TOKEN, node);
}

// number: digits, or digits "." digits as three siblings
float StatementCode::Builder::number(const MyAST* digits, const MyAST*& next,
                                     const MyAST*& lineNode) {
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

void StatementCode::Builder::call(const MyAST* function, const MyAST* paren) {
  const MyAST* argument = sibling(paren);
  if (!argument)
    return fail(Failure::UNKNOWN_TOKEN, paren);
  chain(argument);
  const std::string& t = text(function);
  if (is(t, "sin"))
    emit(Op::CALL_SIN);
  else if (is(t, "cos"))
    emit(Op::CALL_COS);
  else if (is(t, "tan"))
    emit(Op::CALL_TAN);
  else if (is(t, "sqrt"))
    emit(Op::CALL_SQRT);
  else
    fail(Failure::UNKNOWN_TOKEN, function);
}

StatementCode::StatementCode(const MyAST* node, Entry entry) {
  Builder builder(*this);
  switch (entry) {
  case ENTRY_STATEMENT:
    builder.statement(node);
    break;
  case ENTRY_ASSIGN:
    builder.assign(node);
    break;
  case ENTRY_LOOP:
    builder.cycle(node, true);
    break;
  case ENTRY_IF:
    builder.cycle(node, false);
    break;
  case ENTRY_CHAIN:
    builder.chain(node);
    break;
  }
  code.emplace_back().op = Op::END;
  builder.linkSlots();
}
