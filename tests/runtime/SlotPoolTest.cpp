/*
 * Checks SlotPool, which hands out fixed-size slots and takes them back, and PooledObject, through
 * which objects of a class reuse freed slots. Slots must stay aligned for max_align_t and apart
 * from one another over thousands of allocations, and freed ones come back last freed first.
 * Objects of a larger derived class are served elsewhere. Objects made on one thread and deleted
 * on another leave their slots to the deleting thread.
 */
#include "SlotPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// With a 16-byte max_align_t, 72-byte slots laid end to end would leave every other one 8 bytes
// off, which aligned() would catch.
constexpr std::size_t slotBytes = 72;

bool aligned(const void* slot) {
  return reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t) == 0;
}

TEST(SlotPool, HandsOutDistinctAlignedSlotsOverManyBlocks) {
  SlotPool pool(slotBytes);
  std::vector<unsigned char*> slots;
  for (int n = 0; n < 5000; ++n) {
    auto* const slot = static_cast<unsigned char*>(pool.allocate());
    ASSERT_TRUE(aligned(slot));
    // n % 251 gives neighbouring slots different fill bytes, so a slot that overlaps another shows
    // the wrong value.
    std::memset(slot, n % 251, slotBytes);
    slots.push_back(slot);
  }
  // No slot overlaps another: each still holds what was written into it.
  for (std::size_t n = 0; n < slots.size(); ++n)
    for (std::size_t byte = 0; byte < slotBytes; ++byte)
      ASSERT_EQ(slots[n][byte], n % 251);
  for (unsigned char* slot : slots)
    pool.release(slot);
}

TEST(SlotPool, HandsReleasedSlotsOutAgainLastFirst) {
  SlotPool pool(slotBytes);
  void* const first = pool.allocate();
  void* const second = pool.allocate();
  pool.release(first);
  pool.release(second);
  EXPECT_EQ(pool.allocate(), second);
  EXPECT_EQ(pool.allocate(), first);
  // Once both freed slots are taken again, further allocations must be new ones.
  const std::set<void*> fresh = {pool.allocate(), pool.allocate()};
  EXPECT_EQ(fresh.count(first) + fresh.count(second), 0u);
}

struct Small : PooledObject<Small> {
  virtual ~Small() = default;
  char bytes[40] = {};
};

struct Larger : Small {
  char more[200] = {};
};

TEST(PooledObject, ReusesTheSlotOfAReleasedObjectAndLeavesLargerOnesToTheHeap) {
  void* released = nullptr;
  {
    const auto small = std::make_unique<Small>();
    released = small.get();
  }
  {
    const auto again = std::make_unique<Small>();
    EXPECT_EQ(static_cast<void*>(again.get()), released);
  }
  // A derived object of another size neither takes the free slot nor,
  // deleted through the base, joins the pool.
  std::unique_ptr<Small> larger = std::make_unique<Larger>();
  EXPECT_NE(static_cast<void*>(larger.get()), released);
  larger.reset();
  const auto next = std::make_unique<Small>();
  EXPECT_EQ(static_cast<void*>(next.get()), released);
}

TEST(PooledObject, ObjectsMadeOnOneThreadAreReleasedIntoTheListOfAnother) {
  std::vector<std::unique_ptr<Small>> made;
  std::thread maker([&made] {
    for (int n = 0; n < 3000; ++n)
      made.push_back(std::make_unique<Small>());
  });
  maker.join();
  std::set<void*> slots;
  for (const auto& object : made)
    slots.insert(object.get());
  made.clear();
  std::vector<std::unique_ptr<Small>> reused;
  for (int n = 0; n < 3000; ++n) {
    reused.push_back(std::make_unique<Small>());
    EXPECT_EQ(slots.count(reused.back().get()), 1u);
  }
}

} // namespace
