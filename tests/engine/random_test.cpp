#include "engine/core/random.h"

#include "tests/engine/engine_test.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Value());
    return values;
}

class RandomTest : public eng::test::EngineTest {};

TEST_F(RandomTest, MatchesThePublishedPcg32Outputs) {
    // The reference demonstration seeds 42 on stream 54 and prints these first outputs; Value() keeps the top
    // 24 bits of each.
    Random::InitState(42);
    for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u}) {
        EXPECT_EQ(Random::Value(), static_cast<float>(expected >> 8) / 16777215.0f);
    }
}

TEST_F(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random::InitState(7);
    const std::vector<float> first = Draw(20);
    Random::InitState(7);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(8);
    EXPECT_NE(Draw(20), first);
}

// Not on the fixture: its state reset would seed the generator itself and hide what a fresh process starts from.
TEST(RandomFreshProcessTest, UnseededStartIsTheDefaultSeed) {
    // A fresh process (the threadsafe style re-runs the program for this test alone) starts from kDefaultSeed.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::vector<float> unseeded = Draw(10);
            Random::InitState(Random::kDefaultSeed);
            std::exit(Draw(10) == unseeded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    Random::InitState(3);
    std::array<int, 6> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        ++seen[static_cast<std::size_t>(v + 3)];
    }
    for (int count : seen) EXPECT_GT(count, 250);  // about 333 each

    EXPECT_EQ(Random::Range(0, 1), 0);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 100; ++i) {
        const int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeAndValueStayInBounds) {
    Random::InitState(5);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(-2.5f, 0.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.5f);
        const float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace eng
