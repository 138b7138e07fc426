/*
 * Builds MyAST trees from blank-separated words. parseChain links the words as siblings, and on
 * "{" it parses a nested chain as the first child of the last node, up to the matching "}".
 * statement then wraps every while or if tree in a CycleAST whose body holds, recursively, those
 * children that are assignments, loops or ifs. toString writes a chain back in the same form.
 */
#include "TreeBuilder.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace tree {
namespace {

RefMyAST makeNode(const std::string& word, int line) {
  RefMyAST node(new MyAST);
  const auto at = word.rfind('@');
  if (at != std::string::npos && at > 0) {
    node->initialize(0, word.substr(0, at));
    node->setLine(std::stoi(word.substr(at + 1)));
  } else {
    node->initialize(0, word);
    node->setLine(line);
  }
  return node;
}

RefMyAST parseChain(std::istringstream& in, int line, bool nested) {
  RefMyAST first;
  RefMyAST last;
  std::string word;
  while (in >> word) {
    if (word == "}") {
      if (!nested)
        throw std::invalid_argument("unbalanced '}'");
      return first;
    }
    if (word == "{") {
      if (!last)
        throw std::invalid_argument("'{' without a node");
      last->setFirstChild(antlr::RefAST(parseChain(in, line, true)));
      continue;
    }
    RefMyAST node = makeNode(word, line);
    if (last)
      last->setNextSibling(antlr::RefAST(node));
    else
      first = node;
    last = node;
  }
  if (nested)
    throw std::invalid_argument("missing '}'");
  return first;
}

bool isStatementRoot(const antlr::RefAST& node) {
  const std::string t = node->getText();
  return t == "=" || t == "while" || t == "if";
}

RefMyAST statementOf(const RefMyAST& root) {
  const std::string t = root->getText();
  if (t != "while" && t != "if")
    return root;
  StatementList body;
  for (antlr::RefAST c = root->getFirstChild(); c; c = c->getNextSibling())
    if (isStatementRoot(c))
      body.push_back(statementOf(RefMyAST(c)));
  return cycle(root, std::move(body));
}

} // namespace

RefMyAST parse(const std::string& spec, int line) {
  std::istringstream in(spec);
  return parseChain(in, line, false);
}

RefMyAST cycle(const RefMyAST& wrapped, StatementList body) {
  return RefMyAST(new CycleAST(wrapped, std::move(body)));
}

RefMyAST statement(const std::string& spec) { return statementOf(parse(spec)); }

std::string toString(const antlr::RefAST& node) {
  std::string out;
  for (antlr::RefAST n = node; n; n = n->getNextSibling()) {
    if (!out.empty())
      out += ' ';
    out += n->getText();
    if (antlr::RefAST child = n->getFirstChild())
      out += " { " + toString(child) + " }";
  }
  return out;
}

} // namespace tree
