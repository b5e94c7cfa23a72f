/*
 * Follows one box through corner, nearest-point, growth and overlap checks, where each step builds
 * on the box the previous one left. A table of rays then exercises the slab test on a unit box.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoundsTest, ClosestPointEncapsulateAndContains)
{
    Bounds box({0, 1, 0}, {2, 2, 2});
    EXPECT_EQ(box.Min(), Vector3(-1, 0, -1));
    EXPECT_EQ(box.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(box.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The nearest point is (1, 1, 0), two units away along x, and the result is squared.
    EXPECT_FLOAT_EQ(box.SqrDistance({3, 1, 0}), 4.0f);
    EXPECT_TRUE(box.Contains({1, 2, -1})) << "faces count as inside";
    EXPECT_FALSE(box.Contains({1.01f, 2, -1}));

    box.Encapsulate(Vector3(3, -1, 0));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 2, 1));
    box.Encapsulate(Bounds({0, 0, 5}, {1, 1, 1}));
    // The added box spans 4.5 to 5.5 in z, so only the far z face moves.
    EXPECT_EQ(box.Max(), Vector3(3, 2, 5.5f));
    box.Expand(2);
    EXPECT_EQ(box.Size(), Vector3(6, 5, 8.5f));
    // Expand leaves the centre at x = 1 with half size 3, so the box ends at x = 4, exactly where
    // this one starts.
    EXPECT_TRUE(box.Intersects(Bounds({4.5f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(box.Intersects(Bounds({5.6f, 0, 0}, {1, 1, 1})));
}

struct BoxRayCase
{
    const char* name;
    Ray ray;
    bool hits;
    // Compared only when hits is true.
    float distance;
};

// Unit box at the origin. The rows catch a slab test that forgets rays starting inside, rays parallel to
// a face, or boxes behind the origin.
const BoxRayCase BoxRayCases[] = {
    {"HeadOn", Ray({0, 0, -5}, {0, 0, 1}), true, 4.5f},
    {"Diagonal", Ray({-2, -2, 0}, {1, 1, 0}), true, 2.12132f},
    {"StartsInside", Ray({0, 0, 0.2f}, {1, 0, 0}), true, 0.0f},
    {"ParallelOutside", Ray({0, 0.6f, -5}, {0, 0, 1}), false, 0.0f},
    {"ParallelInsideSlab", Ray({0, 0.4f, -5}, {0, 0, 1}), true, 4.5f},
    {"BoxBehind", Ray({0, 0, 5}, {0, 0, 1}), false, 0.0f},
    {"Misses", Ray({2, 0, -5}, {0, 0, 1}), false, 0.0f},
};

class BoundsRay : public testing::TestWithParam<BoxRayCase>
{
};

TEST_P(BoundsRay, EntersWhereTheSlabsOverlap)
{
    Bounds box(Vector3::Zero, Vector3::One);
    // Starts at a value no hit can return, because IntersectRay gives 0 or more.
    float distance = -1;
    EXPECT_EQ(box.IntersectRay(GetParam().ray, distance), GetParam().hits);
    if (GetParam().hits)
    {
        EXPECT_NEAR(distance, GetParam().distance, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundsRay, testing::ValuesIn(BoxRayCases),
                         [](const auto& info) { return std::string(info.param.name); });
