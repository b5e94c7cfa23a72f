/*
 * Covers the sign convention of Vector2's angles and the edge rules of Rect, with values placed
 * exactly on the limits where a wrong comparison would show.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

TEST(Vector2Test, AnglesTurnCounterClockwise)
{
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right, Vector2::Up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up, Vector2::Right), -90.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right), Vector2::Up);
    // A length of 1e-6 is under the 1e-5 limit, so there is no direction to return.
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero, {3, 4}, 2.5f), Vector2(1.5f, 2));
}

TEST(RectTest, ContainsMinimumEdgesOnly)
{
    Rect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_FALSE(rect.Contains({40, 30})) << "the maximum edge belongs to the next rectangle";
    EXPECT_FALSE(rect.Contains({20, 60}));
    EXPECT_TRUE(rect.Contains({39.99f, 59.99f}));
    EXPECT_EQ(rect.Center(), Vector2(25, 40));
    // A negative size still describes the same area.
    Rect flipped(40, 60, -30, -40);
    // The corner is 40 - 30 = 10 and 60 - 40 = 20, the same as that of rect.
    EXPECT_EQ(flipped.Min(), Vector2(10, 20));
    EXPECT_TRUE(flipped.Contains({10, 20}));
    // Shares only the last unit square before the corner (40, 60).
    EXPECT_TRUE(rect.Overlaps(Rect::MinMaxRect(39, 59, 50, 70)));
    EXPECT_FALSE(rect.Overlaps(Rect::MinMaxRect(40, 20, 50, 70))) << "touching is not overlapping";
}
