#include "SlotPool.h"

#include <atomic>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr std::size_t blockSize = 64 * 1024;

// Every block ever taken, newest first: each begins with the address of the
// one before it. Reachable from here, blocks are never reported as leaks.
std::atomic<void*> blocks{nullptr};

// A new block, with its first slot-aligned bytes holding the chain link.
char* newBlock() {
  auto* const block = static_cast<char*>(::operator new(blockSize));
  void* previous = blocks.load(std::memory_order_relaxed);
  do
    *reinterpret_cast<void**>(block) = previous;
  while (!blocks.compare_exchange_weak(previous, block, std::memory_order_release,
                                       std::memory_order_relaxed));
  return block;
}

} // namespace

void* SlotPool::allocate() {
  if (freeSlots == nullptr)
    return cutSlot();
  void* const slot = freeSlots;
  ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
  freeSlots = *static_cast<void**>(slot);
  return slot;
}

void SlotPool::release(void* slot) noexcept {
  if (slot == nullptr)
    return;
  *static_cast<void**>(slot) = freeSlots;
  freeSlots = slot;
  ASAN_POISON_MEMORY_REGION(slot, slotSize);
}

void* SlotPool::cutSlot() {
  if (static_cast<std::size_t>(blockEnd - unused) < slotSize) {
    char* const block = newBlock();
    unused = block + alignof(std::max_align_t);
    blockEnd = block + blockSize;
    ASAN_POISON_MEMORY_REGION(unused, static_cast<std::size_t>(blockEnd - unused));
  }
  void* const slot = unused;
  unused += slotSize;
  ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
  return slot;
}
