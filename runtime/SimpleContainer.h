/*
 * A named list that owns its elements through unique pointers. Copying is deleted so each element
 * has one owner, and get hands out a non-owning pointer after a bounds check.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A named, ordered list that owns its elements.
template <class T> class SimpleContainer {
public:
  explicit SimpleContainer(std::string name_) : name(std::move(name_)) {}
  virtual ~SimpleContainer() = default;
  SimpleContainer(const SimpleContainer&) = delete;
  SimpleContainer& operator=(const SimpleContainer&) = delete;

  // Throws for any index at or past the end, which is every index on an empty list.
  T* get(unsigned index) const {
    if (index >= elements.size())
      throw std::runtime_error("invalid position requested: " + std::to_string(index));
    return elements[index].get();
  }

  unsigned size() const { return static_cast<unsigned>(elements.size()); }

  std::string name;
  std::vector<std::unique_ptr<T>> elements;
};
