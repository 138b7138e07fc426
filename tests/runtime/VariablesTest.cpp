/*
 * Checks the runtime's variable types. IntegerNumber and RealNumber, built from a name, channel,
 * min, max and default, refuse bad arguments and out-of-range sets with fixed runtime_error texts
 * and keep their old value. StatusValue, RootVariable and UserVariable each report their own
 * range. Refusal rows pair a label, an action expected to throw and its exact message, and the
 * label becomes the test name. The remaining tests fix how floats become longs, which variables
 * are sendable, and that clone copies every field into an independent object.
 */
#include "IntegerNumber.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "StatusValue.h"
#include "UserVariable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

struct Refusal {
  const char* what;
  std::function<void()> action;
  const char* message;
};

class VariableRefusals : public testing::TestWithParam<Refusal> {};

// Only std::runtime_error is caught, so an exception of another type leaves the test and fails it.
TEST_P(VariableRefusals, ThrowsTheExactText) {
  try {
    GetParam().action();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The rows show the checks run channel first, then bounds, then default. Channel -5 with bad
// bounds still reports the channel, and min 3, max 2, default 9 reports the max. Channels below -1
// are refused, as is 2147483648, one past the largest 32-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Texts, VariableRefusals,
    testing::Values(
        Refusal{"int channel -2", [] { IntegerNumber("i", -2, 0, 1, 0); }, "invalid channel value"},
        Refusal{"real channel -2", [] { RealNumber("r", -2, 0, 1, 0); }, "invalid channel value"},
        Refusal{"int channel before bounds", [] { IntegerNumber("i", -5, 3, 1, 9); },
                "invalid channel value"},
        Refusal{"int channel beyond 32 bits", [] { IntegerNumber("i", 2147483648L, 0, 1, 0); },
                "invalid channel value"},
        Refusal{"real channel beyond 32 bits", [] { RealNumber("r", 2147483648L, 0, 1, 0); },
                "invalid channel value"},
        Refusal{"int max below min", [] { IntegerNumber("i", 0, 3, 2, 2); }, "invalid max integer"},
        Refusal{"int bounds before default", [] { IntegerNumber("i", 0, 3, 2, 9); },
                "invalid max integer"},
        Refusal{"int default low", [] { IntegerNumber("i", 0, 0, 10, -1); },
                "invalid default integer"},
        Refusal{"int default high", [] { IntegerNumber("i", 0, 0, 10, 11); },
                "invalid default integer"},
        Refusal{"real max below min", [] { RealNumber("r", 0, 1.0f, 0.5f, 0.7f); },
                "invalid max real"},
        Refusal{"real NaN bound", [] { RealNumber("r", 0, NaN, 1.0f, 0.5f); }, "invalid max real"},
        Refusal{"real default high", [] { RealNumber("r", 0, 0.0f, 1.0f, 1.5f); },
                "invalid default real"},
        Refusal{"real default NaN", [] { RealNumber("r", 0, 0.0f, 1.0f, NaN); },
                "invalid default real"},
        Refusal{"vector size 0", [] { RootVariable("v", 0); }, "invalid vector size"},
        Refusal{"int set long high",
                [] {
                  IntegerNumber v("i", 0, -5, 5, 0);
                  v.set(6L);
                },
                "invalid integer (out of range)"},
        Refusal{"int set float 6.0",
                [] {
                  IntegerNumber v("i", 0, -5, 5, 0);
                  // The float is truncated toward zero before the range check, so 6.0f becomes 6
                  // and fails, while 5.99f would become 5 and pass.
                  v.set(6.0f);
                },
                "invalid integer (out of range)"},
        Refusal{"int set NaN",
                [] {
                  IntegerNumber v("i", 0, -5, 5, 0);
                  // NaN is refused like any out-of-range value.
                  v.set(NaN);
                },
                "invalid integer (out of range)"},
        Refusal{"int set float beyond 32 bits",
                [] {
                  IntegerNumber v("i", 0, -2147483647L - 1, 2147483647L, 0);
                  // 1e20f lies beyond every 32-bit value and is refused even with the widest
                  // range.
                  v.set(1e20f);
                },
                "invalid integer (out of range)"},
        Refusal{"real set high",
                [] {
                  RealNumber v("r", 0, 0.0f, 1.0f, 0.0f);
                  v.set(1.5f);
                },
                "invalid real (out of range)"},
        Refusal{"real set NaN",
                [] {
                  RealNumber v("r", 0, 0.0f, 1.0f, 0.0f);
                  v.set(NaN);
                },
                "invalid real (out of range)"},
        Refusal{"real set long",
                [] {
                  RealNumber v("r", 0, 0.0f, 1.0f, 0.0f);
                  // A long is checked against a real's range too, and 2 lies outside 0 to 1.
                  v.set(2L);
                },
                "invalid real (out of range)"},
        Refusal{"vector set long",
                [] {
                  RootVariable v("v", 8);
                  // A vector root takes no plain value, and the message names the variable.
                  v.set(1L);
                },
                "variable 'v' must be indexed"},
        Refusal{"vector set float",
                [] {
                  RootVariable v("v", 8);
                  v.set(1.0f);
                },
                "variable 'v' must be indexed"}),
    [](const testing::TestParamInfo<Refusal>& param) {
      // gtest names may hold only letters, digits and underscores, so "int channel -2" becomes
      // int_channel__2.
      std::string name = param.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name;
    });

TEST(Variables, RefusedSetKeepsThePreviousValue) {
  IntegerNumber i("i", 0, 0, 10, 4);
  // The refused set leaves 4, and the NaN set leaves 0.25.
  EXPECT_THROW(i.set(11L), std::runtime_error);
  EXPECT_EQ(static_cast<long>(i), 4);
  RealNumber r("r", 0, 0.0f, 1.0f, 0.25f);
  EXPECT_THROW(r.set(NaN), std::runtime_error);
  EXPECT_EQ(static_cast<float>(r), 0.25f);
}

TEST(Variables, ValidEdgesOfConstruction) {
  // Min, max and default may all be equal, and channel -1 is accepted.
  EXPECT_NO_THROW(IntegerNumber("i", -1, 3, 3, 3));
  EXPECT_NO_THROW(RealNumber("r", -1, 2.0f, 2.0f, 2.0f));
  // The default may equal either end of the range.
  EXPECT_NO_THROW(RealNumber("r", 0, 0.0f, 1.0f, 1.0f));
  EXPECT_NO_THROW(RealNumber("r", 0, 0.0f, 1.0f, 0.0f));
}

struct Truncation {
  float in;
  long out;
};

class IntegerTruncation : public testing::TestWithParam<Truncation> {};

TEST_P(IntegerTruncation, TruncatesTowardZero) {
  IntegerNumber v("i", 0, -5, 5, 0);
  v.set(GetParam().in);
  EXPECT_EQ(static_cast<long>(v), GetParam().out);
  EXPECT_EQ(static_cast<float>(v), static_cast<float>(GetParam().out));
}

// Truncation goes toward zero, so -5.99 gives -5 and -0.5 gives 0.
INSTANTIATE_TEST_SUITE_P(Table, IntegerTruncation,
                         testing::Values(Truncation{5.99f, 5}, Truncation{-5.99f, -5},
                                         Truncation{2.9f, 2}, Truncation{-2.9f, -2},
                                         Truncation{0.5f, 0}, Truncation{-0.5f, 0}));

TEST(Variables, IntegerAcceptsTheTruncatedTop) {
  IntegerNumber v("i", 0, 0, 10, 0);
  // 10.9 truncates to 10, which lies inside 0 to 10, so it is accepted.
  v.set(10.9f);
  EXPECT_EQ(static_cast<long>(v), 10);
}

TEST(Variables, RealReadsTruncatedAsLong) {
  // Reading a real as a long truncates toward zero: 3.7 gives 3 and -3.7 gives -3.
  RealNumber v("r", 0, -5.0f, 5.0f, 3.7f);
  EXPECT_EQ(static_cast<long>(v), 3);
  v.set(-3.7f);
  EXPECT_EQ(static_cast<long>(v), -3);
  v.set(2L);
  EXPECT_EQ(static_cast<float>(v), 2.0f);
}

TEST(Variables, StatusValueIsItsOwnRange) {
  // Min and max both follow the value given at construction, 12.5, yet set(7L) is accepted outside
  // that range. The channel is 0 and the value is not assignable.
  StatusValue s("s", 12.5f, SUBTYPE_COMBO, 30001);
  EXPECT_EQ(s.min(), 12.5f);
  EXPECT_EQ(s.max(), 12.5f);
  EXPECT_EQ(static_cast<float>(s), 12.5f);
  EXPECT_EQ(static_cast<long>(s), 12);
  s.set(7L);
  EXPECT_EQ(static_cast<float>(s), 7.0f);
  EXPECT_EQ(s.channel, 0);
  EXPECT_FALSE(s.assignable);
  EXPECT_EQ(s.kind, KIND_STATUS);
  EXPECT_FALSE(s.marked);
}

TEST(Variables, VectorRootReportsItsSize) {
  // A root of size 8 reports min 0, max 8 and value 0.
  RootVariable v("v", 8);
  EXPECT_EQ(v.min(), 0.0f);
  EXPECT_EQ(v.max(), 8.0f);
  EXPECT_EQ(static_cast<float>(v), 0.0f);
  EXPECT_EQ(static_cast<long>(v), 0);
  EXPECT_EQ(v.kind, KIND_ROOT);
  EXPECT_FALSE(v.assignable);
}

TEST(Variables, UserVariableHasNoRange) {
  // A user variable has no range. Reading it as a long maps NaN to 0 and clamps 1e20 to
  // 2147483647.
  UserVariable u("user1ID", 0);
  u.set(3.7f);
  EXPECT_EQ(static_cast<long>(u), 3);
  EXPECT_EQ(u.min(), 0.0f);
  EXPECT_EQ(u.max(), 0.0f);
  u.set(-123456L);
  EXPECT_EQ(static_cast<long>(u), -123456);
  u.set(NaN);
  EXPECT_EQ(static_cast<long>(u), 0);
  u.set(1e20f);
  EXPECT_EQ(static_cast<long>(u), 2147483647L);
  EXPECT_EQ(u.kind, KIND_USER);
}

TEST(Variables, SendableOnlyForDataWithAChannel) {
  // Of these, only the integer and real variables with a channel of 0 or more are sendable.
  EXPECT_TRUE(IntegerNumber("i", 0, 0, 1, 0).isSendable());
  EXPECT_TRUE(RealNumber("r", 7, 0, 1, 0).isSendable());
  EXPECT_FALSE(RealNumber("r", -1, 0, 1, 0).isSendable());
  EXPECT_FALSE(StatusValue("s", 0, SUBTYPE_SLIDER, 1).isSendable());
  EXPECT_FALSE(RootVariable("v", 2).isSendable());
  EXPECT_FALSE(UserVariable("u", 0).isSendable());
}

TEST(VariableClone, KeepsEveryField) {
  // clone keeps the dynamic type, so each copy casts back to its own class.
  IntegerNumber i("i", 3, -4, 9, 7);
  auto ic = i.clone();
  auto* ip = dynamic_cast<IntegerNumber*>(ic.get());
  ASSERT_NE(ip, nullptr);
  EXPECT_EQ(ip->name, "i");
  EXPECT_EQ(ip->channel, 3);
  EXPECT_TRUE(ip->assignable);
  EXPECT_EQ(ip->kind, KIND_INTEGER);
  EXPECT_EQ(ip->minValue, -4);
  EXPECT_EQ(ip->maxValue, 9);
  EXPECT_EQ(ip->value, 7);

  RealNumber r("r", -1, -1.5f, 2.5f, 0.25f);
  auto rc = r.clone();
  auto* rp = dynamic_cast<RealNumber*>(rc.get());
  ASSERT_NE(rp, nullptr);
  EXPECT_EQ(rp->name, "r");
  EXPECT_EQ(rp->channel, -1);
  EXPECT_EQ(rp->kind, KIND_REAL);
  EXPECT_EQ(rp->minValue, -1.5f);
  EXPECT_EQ(rp->maxValue, 2.5f);
  EXPECT_EQ(rp->value, 0.25f);

  StatusValue s("k_3", 0.75f, SUBTYPE_KEYBOARD, 40001);
  // marked is set before cloning to show that it is copied too.
  s.marked = true;
  auto sc = s.clone();
  auto* sp = dynamic_cast<StatusValue*>(sc.get());
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->name, "k_3");
  EXPECT_EQ(sp->channel, 0);
  EXPECT_FALSE(sp->assignable);
  EXPECT_EQ(sp->subType, SUBTYPE_KEYBOARD);
  EXPECT_EQ(sp->controlId, 40001u);
  EXPECT_TRUE(sp->marked);
  EXPECT_EQ(sp->value, 0.75f);

  auto vc = RootVariable("v", 5).clone();
  auto* vp = dynamic_cast<RootVariable*>(vc.get());
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->name, "v");
  EXPECT_EQ(vp->size, 5);
  EXPECT_EQ(vp->kind, KIND_ROOT);

  auto uc = UserVariable("signatureID", 42).clone();
  auto* up = dynamic_cast<UserVariable*>(uc.get());
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->name, "signatureID");
  EXPECT_EQ(up->value, 42);
  EXPECT_EQ(up->kind, KIND_USER);
}

TEST(VariableClone, IsIndependentOfTheOriginal) {
  // Changing the original after clone leaves the copy at 0.5.
  RealNumber r("r", 0, 0.0f, 1.0f, 0.5f);
  auto copy = r.clone();
  r.set(0.75f);
  EXPECT_EQ(static_cast<float>(*copy), 0.5f);
}

} // namespace
