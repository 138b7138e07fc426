// A large generated bank is written byte for byte as it always was: its
// digest is kept here, and it reads back into the same bank.
#include "BankTestSupport.h"
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "UserVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int SNAPSHOTS = 1000;
constexpr int VARIABLES = 100;
constexpr float HUGE_BOUND = 3.0e38f;

// Deterministic numbers, the same on every machine.
class Numbers {
public:
  uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 32);
  }
  long between(long lo, long hi) {
    return lo + static_cast<long>(next() % static_cast<uint32_t>(hi - lo + 1));
  }
  // Any float of either sign, tiny or huge, within the bounds.
  float anyFloat() {
    for (;;) {
      const uint32_t bits = next();
      float f = 0.0f;
      std::memcpy(&f, &bits, sizeof f);
      if (std::fabs(f) <= HUGE_BOUND)
        return f;
    }
  }

private:
  uint64_t state = 0x2545F4914F6CDD1DULL;
};

std::unique_ptr<AbstractVariable> variable(Numbers& numbers, int index) {
  const std::string name = "p" + std::to_string(index);
  const long channel = index % 3 == 0 ? -1 : index;
  switch (index % 10) {
  case 0:
  case 1:
  case 2: {
    const long lo = numbers.between(-2000000, 1000);
    const long hi = lo + numbers.between(0, 3000000);
    return std::make_unique<IntegerNumber>(name, channel, lo, hi, numbers.between(lo, hi));
  }
  case 3: // a float anywhere, inside wide bounds
    return std::make_unique<RealNumber>(name, channel, -HUGE_BOUND, HUGE_BOUND, numbers.anyFloat());
  case 4:
  case 5: // fractions of 6 to 9 significant digits
    return std::make_unique<RealNumber>(name, channel, -1.0f, 1.0f,
                                        static_cast<float>(numbers.between(-1000, 1000)) / 1001.0f);
  case 6: { // bounds and value with short and long digits
    const float lo = static_cast<float>(numbers.between(-100000, 0)) / 8.0f;
    const float hi = static_cast<float>(numbers.between(0, 9999999));
    const float step = static_cast<float>(numbers.next() % 997) / 997.0f;
    return std::make_unique<RealNumber>(name, channel, lo, hi, std::min(hi, lo + (hi - lo) * step));
  }
  case 7: {
    auto status = std::make_unique<StatusValue>(
        name, static_cast<float>(numbers.between(-50000, 50000)) / 7.0f,
        static_cast<enum subType>(numbers.between(0, 5)),
        static_cast<unsigned>(numbers.between(1, 80000)));
    status->marked = numbers.next() % 2 == 1;
    return status;
  }
  case 8:
    return std::make_unique<RootVariable>(name, numbers.between(1, 128));
  default:
    return std::make_unique<UserVariable>(name, numbers.between(-2147483647L, 2147483647L));
  }
}

std::unique_ptr<SnapshotBank> generatedBank() {
  Numbers numbers;
  auto bank = std::make_unique<SnapshotBank>("3000000000");
  for (int k = 0; k < SNAPSHOTS; ++k) {
    auto snapshot = std::make_unique<Snapshot>(k == 0 ? "Default" : "Take " + std::to_string(k));
    snapshot->signature(static_cast<int>(numbers.next()));
    for (int i = 0; i < 3; ++i)
      snapshot->user(i, static_cast<int32_t>(numbers.next()));
    for (int j = 0; j < VARIABLES; ++j)
      snapshot->elements.push_back(variable(numbers, j));
    bank->add(std::move(snapshot));
  }
  return bank;
}

// 64-bit FNV-1a.
uint64_t digest(const std::string& bytes) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

TEST(BankDigest, GeneratedBankIsWrittenAsEver) {
  const std::string text = banktest::serialized(*generatedBank());
  EXPECT_EQ(text.size(), 12646275u);
  EXPECT_EQ(digest(text), 10037074635732976007u);
}

// However many ranges the text is formatted in, side by side.
TEST(BankDigest, GeneratedBankInRangesIsWrittenAsEver) {
  const auto bank = generatedBank();
  for (const unsigned ranges : {1u, 2u, 3u, 4u, 7u, bank->formattingRanges()}) {
    SCOPED_TRACE(ranges);
    const std::string text = banktest::inRanges(*bank, ranges);
    EXPECT_EQ(text.size(), 12646275u);
    EXPECT_EQ(digest(text), 10037074635732976007u);
  }
}

// A bank this large is worth more than one thread where the machine has them.
TEST(BankDigest, GeneratedBankIsFormattedOnSeveralThreads) {
  const unsigned running = std::thread::hardware_concurrency();
  const unsigned ranges = generatedBank()->formattingRanges();
  EXPECT_EQ(ranges, std::min(std::max(running, 1u), 4u));
}

TEST(BankDigest, GeneratedBankReadsBackUnchanged) {
  const auto bank = generatedBank();
  const std::string text = banktest::serialized(*bank);
  SnapshotBank loaded(bank->name);
  EXPECT_TRUE(loaded.deserialize(banktest::parse(text), true, false));
  ASSERT_EQ(loaded.size(), bank->size());
  EXPECT_EQ(loaded.closeHashCode(), bank->closeHashCode());
  EXPECT_EQ(banktest::serialized(loaded), text);
}

} // namespace
