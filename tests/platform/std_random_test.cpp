/*
 * Pins how a seed turns into ints and floats: equal seeds give equal sequences, Range leaves out
 * its upper end, and Value01 may reach both of its ends. Apart from the device seed test the seeds
 * are fixed, so a run gives the same draws each time.
 */
#include "platform/std_random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace tidewell::platform {
namespace {

TEST(StdRandomTest, SameSeedSameSequence) {
  StdRandom a(42), b(42), c(43);
  std::vector<int> first, second, third;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    third.push_back(c.Range(0, 1000));
    EXPECT_EQ(a.Value01(), b.Value01());
    // Drawn and thrown away, so that c uses its generator in the same pattern as a and b.
    c.Value01();
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
}

TEST(StdRandomTest, KnownSequenceForSeed) {
  // Pins the mapping from mt19937's outputs, so a seed replays a run on any build.
  StdRandom random(1);
  // mt19937(1) yields 1791095845, 4282876139, ...; 1791095845 % 10 == 5.
  EXPECT_EQ(random.Range(0, 10), 5);
  // The second output, 4282876139 % 10, is 9.
  EXPECT_EQ(random.Range(0, 10), 9);
}

TEST(StdRandomTest, RangeIsInclusiveExclusive) {
  StdRandom random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // All seven values from -3 to 3 turn up, and 4 does not.
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(StdRandomTest, SingleValueAndEmptyRanges) {
  StdRandom random(7);
  EXPECT_EQ(random.Range(5, 6), 5);
  EXPECT_EQ(random.Range(5, 5), 5);  // empty: minInclusive
  // A reversed range counts as empty too and gives its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(StdRandomTest, WholeIntRange) {
  StdRandom random(9);
  // The width, high - low, is 4294967295 and does not fit an int, so computing it as one would
  // overflow.
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    const int value = random.Range(low, high);
    ASSERT_LT(value, high);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(StdRandomTest, Value01StaysInTheClosedUnitInterval) {
  StdRandom random(11);
  double sum = 0;
  constexpr int N = 20000;
  for (int i = 0; i < N; ++i) {
    const float value = random.Value01();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    // A multiple of 2^-24: both ends can come out exactly.
    ASSERT_EQ(value * 16777216.0f, static_cast<float>(static_cast<int>(value * 16777216.0f)));
    sum += value;
  }
  // The mean of 20000 even draws strays by about 0.002, so 0.02 is a wide margin.
  EXPECT_NEAR(sum / N, 0.5, 0.02);
}

TEST(StdRandomTest, DeviceSeedsDiffer) {
  // Four draws from random_device are not all equal (a 2^-96 chance).
  const auto a = StdRandom::DeviceSeed();
  bool differs = false;
  for (int i = 0; i < 3; ++i) differs = differs || StdRandom::DeviceSeed() != a;
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tidewell::platform
