#pragma once

#include "AbstractVariable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The variables of one running document by name: a chained hash table whose
// iteration order (bucket by bucket, each from front to back) orders what the
// machine sends and what snapshots and bank files hold. New entries go to the
// front of their bucket; the table grows through a fixed prime sequence.
class VariableTable {
public:
  static constexpr size_t INITIAL_BUCKETS = 193;

  VariableTable();
  ~VariableTable();
  VariableTable(const VariableTable&) = delete;
  VariableTable& operator=(const VariableTable&) = delete;

  // h = 5 * h + c over the name's bytes as signed chars, in 32-bit arithmetic.
  static uint32_t hash(std::string_view name);

  // Stores var under name unless the name is present; var is moved from only
  // when it is stored. Returns whether it was stored.
  bool insert(const std::string& name, std::unique_ptr<AbstractVariable>& var);

  AbstractVariable* find(std::string_view name) const;
  // The element name + "_" + index (index 0 or more), without building its name.
  AbstractVariable* findElement(std::string_view name, long index) const;

  size_t size() const { return count; }
  size_t bucketCount() const { return buckets.size(); }

  // Every variable once, in iteration order.
  std::vector<AbstractVariable*> list() const;

private:
  struct Node;

  static size_t nextBucketCount(size_t wanted);
  void grow(size_t wanted);
  const Node* bucket(uint32_t h) const;

  std::vector<std::unique_ptr<Node>> buckets;
  size_t count = 0;
};
