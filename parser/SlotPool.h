#pragma once

#include <cstddef>

// Memory for many small objects of one size, such as syntax-tree nodes and
// tokens, for one thread: slots are cut from large blocks and come back
// through a free list, so most requests cost a few loads and stores. Blocks
// are kept for the life of the program; a slot released on another thread
// than the one that took it joins that thread's list.
class SlotPool {
public:
  explicit constexpr SlotPool(std::size_t size) : slotSize(roundUp(size)) {}

  void* allocate();
  void release(void* slot) noexcept;

private:
  static constexpr std::size_t roundUp(std::size_t size) {
    const std::size_t unit = alignof(std::max_align_t);
    return (size < unit ? unit : size + unit - 1) / unit * unit;
  }
  void* cutSlot();

  std::size_t slotSize;
  void* freeSlots = nullptr; // released slots, each holding the next one's address
  char* unused = nullptr;    // the current block's slots not handed out yet
  char* blockEnd = nullptr;
};

// Class-wide operator new and delete for T: objects of exactly T's size live
// in a pool of the calling thread, others (larger derived classes) on the
// global heap.
template <class T> class PooledObject {
public:
  static void* operator new(std::size_t size) {
    return size == sizeof(T) ? pool().allocate() : ::operator new(size);
  }
  static void operator delete(void* object, std::size_t size) noexcept {
    if (size == sizeof(T))
      pool().release(object);
    else
      ::operator delete(object);
  }

private:
  static SlotPool& pool() {
    static thread_local SlotPool slots(sizeof(T));
    return slots;
  }
};
