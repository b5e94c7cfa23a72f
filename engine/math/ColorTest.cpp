/*
 * Checks interpolation inside and outside the 0 to 1 range, and that arithmetic and equality take
 * alpha into account.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

TEST(ColorTest, LerpClampsAndSumsIncludeAlpha)
{
    Color from(0, 0.5f, 1, 0);
    Color to(1, 0.5f, 0, 1);
    EXPECT_EQ(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.5f, 0.75f, 0.25f));
    EXPECT_EQ(Color::Lerp(from, to, 4), to);
    EXPECT_EQ(Color::LerpUnclamped(from, to, -1), Color(-1, 0.5f, 2, -1));
    EXPECT_EQ(from + to, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Red * 0.5f, Color(0.5f, 0, 0, 0.5f));
    // Alpha alone differs by 0.01, far above the tolerance.
    EXPECT_FALSE(Color::White == Color::White.WithAlpha(0.99f));
}
