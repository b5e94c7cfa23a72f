/*
 * Checks Random by drawing many values from fixed seeds and comparing counts, extremes and
 * averages with what uniform draws should give. The fixed seeds make each run repeat the same
 * draws, so the statistical limits cannot fail by chance from one run to the next.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence)
{
    Random a(7);
    Random b(7);
    Random c(8);
    int same = 0;
    int differing = 0;
    for (int i = 0; i < 100; ++i)
    {
        std::uint32_t x = a.NextUInt();
        same += x == b.NextUInt();
        differing += x != c.NextUInt();
    }
    EXPECT_EQ(same, 100);
    // Two unrelated sequences may still agree on a draw by coincidence, so a few matches are
    // allowed.
    EXPECT_GT(differing, 95);
    a.SetSeed(7);
    Random fresh(7);
    EXPECT_EQ(a.Range(0, 1000000), fresh.Range(0, 1000000)) << "reseeding restarts the sequence";
}

TEST(RandomTest, RangesKeepTheirBounds)
{
    Random random(1);
    std::array<int, 5> counts{};
    // Each starts at the opposite end of [0, 1], so the draws have to move both.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 20000; ++i)
    {
        int value = random.Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8) << "the upper bound is never drawn";
        ++counts[value - 3];
        float f = random.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        float v = random.Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // 20000 draws over five values give 4000 each with a standard deviation of about 57, so 300
    // leaves more than five deviations.
    for (int count : counts)
        EXPECT_NEAR(count, 4000, 300);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The span here is 2^32 - 1, which fits in 64 bits but not in an int.
    EXPECT_EQ(random.Range(-2147483647 - 1, 2147483647) < 2147483647, true)
        << "the widest span does not overflow";
}

TEST(RandomTest, GeometryIsUniform)
{
    Random random(2);
    Vector3 directionSum;
    Vector2 circleSum;
    int insideHalfRadius = 0;
    int heads = 0;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i)
    {
        Vector3 direction = random.OnUnitSphere();
        ASSERT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
        directionSum += direction;
        Vector2 point = random.InsideUnitCircle();
        ASSERT_LE(point.Magnitude(), 1.0f + 1e-6f);
        circleSum += point;
        insideHalfRadius += point.Magnitude() < 0.5f;
        heads += random.Coin();
        ASSERT_LE(random.InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
    }
    // Uniform directions cancel out, so their average lies near the origin; a lean to one side
    // would pull it away.
    EXPECT_LT((directionSum / draws).Magnitude(), 0.02f);
    EXPECT_LT((circleSum / draws).Magnitude(), 0.02f);
    // A uniform disc has a quarter of its points within half the radius (not half, as a uniform radius
    // gives).
    EXPECT_NEAR(insideHalfRadius / static_cast<float>(draws), 0.25f, 0.015f);
    EXPECT_NEAR(heads / static_cast<float>(draws), 0.5f, 0.015f);
}

TEST(RandomTest, ChoiceCoversEveryElementAndIsNullWhenEmpty)
{
    Random random(3);
    std::vector<int> items{10, 20, 30};
    std::array<int, 3> seen{};
    // Maps 10, 20 and 30 to slots 0, 1 and 2. About 100 hits each are expected.
    for (int i = 0; i < 300; ++i)
        ++seen[(*random.Choice(items)) / 10 - 1];
    for (int count : seen)
        EXPECT_GT(count, 60);
    std::vector<int> none;
    EXPECT_EQ(random.Choice(none), nullptr);
}
