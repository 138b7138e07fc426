/*
 * Implements the chained hash table behind VariableTable. insert checks for the name, grows the
 * bucket vector so entries stay no more than buckets until the largest size, then links the node
 * at the front of its chain. Lookups walk a single chain, and findElement hashes a name plus
 * suffix without building the string. Growth rehashes every node, so the order list() returns
 * depends on both insertion order and bucket count.
 */
#include "VariableTable.h"

#include <algorithm>
#include <array>
#include <charconv>

struct VariableTable::Node {
  Node(std::string k, std::unique_ptr<AbstractVariable> v) : key(std::move(k)), var(std::move(v)) {}

  const std::string key;
  const std::unique_ptr<AbstractVariable> var;
  std::unique_ptr<Node> next;
};

namespace {

// Bucket counts in ascending order, as std::lower_bound in nextBucketCount requires; the last fits
// in 32 bits, which bucket() relies on.
constexpr std::array<uint32_t, 29> PRIMES = {
    5u,         53u,        97u,         193u,        389u,       769u,      1543u,      3079u,
    6151u,      12289u,     24593u,      49157u,      98317u,     196613u,   393241u,    786433u,
    1572869u,   3145739u,   6291469u,    12582917u,   25165843u,  50331653u, 100663319u, 201326611u,
    402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

// Names are short: a plain loop beats a library call.
bool same(const std::string& key, std::string_view name) {
  if (key.size() != name.size())
    return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (key[i] != name[i])
      return false;
  return true;
}

// Casting through signed char makes bytes above 127 add a sign-extended value whether plain char
// is signed or not, so a name hashes the same everywhere.
uint32_t hashStep(uint32_t h, char c) {
  return 5u * h + static_cast<uint32_t>(static_cast<signed char>(c));
}

} // namespace

VariableTable::VariableTable() : buckets(INITIAL_BUCKETS) {}

VariableTable::~VariableTable() {
  // Chain by chain without recursion, however long a chain is.
  for (std::unique_ptr<Node>& head : buckets)
    while (head)
      head = std::move(head->next);
}

uint32_t VariableTable::hash(std::string_view name) {
  uint32_t h = 0;
  for (const char c : name)
    h = hashStep(h, c);
  return h;
}

size_t VariableTable::nextBucketCount(size_t wanted) {
  const auto it = std::lower_bound(PRIMES.begin(), PRIMES.end(), wanted);
  // Past the end of the list the largest count is returned, and grow then leaves the table as it
  // is.
  return it == PRIMES.end() ? PRIMES.back() : *it;
}

void VariableTable::grow(size_t wanted) {
  if (wanted <= buckets.size())
    return;
  const size_t newCount = nextBucketCount(wanted);
  // Reached only at the largest count: from then on the table stops growing and its chains
  // lengthen.
  if (newCount <= buckets.size())
    return;
  std::vector<std::unique_ptr<Node>> fresh(newCount);
  for (std::unique_ptr<Node>& head : buckets) {
    while (head) {
      std::unique_ptr<Node> node = std::move(head);
      head = std::move(node->next);
      // Each node goes to the front of its new chain, so nodes can come out of a rehash in a
      // different order.
      std::unique_ptr<Node>& target = fresh[hash(node->key) % newCount];
      node->next = std::move(target);
      target = std::move(node);
    }
  }
  buckets.swap(fresh);
}

const VariableTable::Node* VariableTable::bucket(uint32_t h) const {
  return buckets[h % static_cast<uint32_t>(buckets.size())].get();
}

bool VariableTable::insert(const std::string& name, std::unique_ptr<AbstractVariable>& var) {
  // Lookup comes first, so a duplicate neither grows the table nor moves var.
  if (find(name))
    return false;
  // Grown before the index is taken, since the index depends on the bucket count; the 194th insert
  // makes wanted 194 > 193 and grows to 389.
  grow(count + 1);
  std::unique_ptr<Node>& head = buckets[hash(name) % buckets.size()];
  auto node = std::make_unique<Node>(name, std::move(var));
  node->next = std::move(head);
  head = std::move(node);
  ++count;
  return true;
}

AbstractVariable* VariableTable::find(std::string_view name) const {
  for (const Node* node = bucket(hash(name)); node; node = node->next.get())
    if (same(node->key, name))
      return node->var.get();
  return nullptr;
}

AbstractVariable* VariableTable::findElement(std::string_view name, long index) const {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  const std::string_view suffix(digits, static_cast<size_t>(end - digits));
  // Hashing is incremental, so for name "v" and index 12 this folds '_', '1', '2' onto hash("v")
  // and equals hash("v_12"), the key's own bucket.
  uint32_t h = hashStep(hash(name), '_');
  for (const char c : suffix)
    h = hashStep(h, c);
  const size_t length = name.size() + 1 + suffix.size();
  for (const Node* node = bucket(h); node; node = node->next.get()) {
    const std::string& key = node->key;
    if (key.size() == length && key.compare(0, name.size(), name) == 0 && key[name.size()] == '_' &&
        key.compare(name.size() + 1, suffix.size(), suffix) == 0)
      return node->var.get();
  }
  return nullptr;
}

std::vector<AbstractVariable*> VariableTable::list() const {
  std::vector<AbstractVariable*> out;
  out.reserve(count);
  for (const std::unique_ptr<Node>& head : buckets)
    for (const Node* node = head.get(); node; node = node->next.get())
      out.push_back(node->var.get());
  return out;
}
