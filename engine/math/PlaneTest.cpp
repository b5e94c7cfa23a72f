/*
 * Tests plane queries: a table of rays cast at one plane, the meeting point of three planes, and
 * side and winding rules. The ray cases run through one parameterised test that checks both the
 * returned flag and the distance written to enter.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include <string>

struct PlaneRayCase
{
    const char* name;
    Ray ray;
    bool hits;
    // Measured in units of length along the ray. Slanted drops 2 at 45°, so it travels 2·√2 ≈
    // 2.828; an unnormalised direction (1, −1, 0) would give 2.
    float enter;
};

// The ground plane y = 1, normal up.
const PlaneRayCase PlaneRayCases[] = {
    {"StraightDown", Ray({0, 5, 0}, {0, -1, 0}), true, 4.0f},
    {"FromBelowGoingUp", Ray({0, -1, 0}, {0, 1, 0}), true, 2.0f},
    {"Slanted", Ray({0, 3, 0}, {1, -1, 0}), true, 2.828427f},
    {"PlaneBehindGivesNegativeEnter", Ray({0, 5, 0}, {0, 1, 0}), false, -4.0f},
    {"ParallelGivesZero", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
};

class PlaneRay : public testing::TestWithParam<PlaneRayCase>
{
};

TEST_P(PlaneRay, ReportsTheDistanceAlongTheRay)
{
    // Any point with y = 1 defines this plane; the 7 and −3 drop out because the normal has no x
    // or z part.
    Plane ground(Vector3::Up, Vector3(7, 1, -3));
    // No case expects 99, so the test also proves that Raycast writes enter when it returns false.
    float enter = 99;
    EXPECT_EQ(ground.Raycast(GetParam().ray, enter), GetParam().hits);
    EXPECT_NEAR(enter, GetParam().enter, 1e-4f);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRay, testing::ValuesIn(PlaneRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneTest, ThreePlanesMeetInOnePoint)
{
    Plane x(Vector3::Right, Vector3(2, 0, 0));
    Plane y(Vector3(0, 3, 0), Vector3(0, -1, 0)); // the normal is normalised
    Plane slanted(Vector3(0, 1, 1), Vector3(0, 0, 4));
    Vector3 point;
    ASSERT_TRUE(Plane::Intersection3Planes(x, y, slanted, point));
    // The planes say x = 2, y = −1 and y + z = 4, hence z = 5.
    EXPECT_EQ(point, Vector3(2, -1, 5));
    for (const Plane& plane : {x, y, slanted})
        EXPECT_NEAR(plane.GetDistanceToPoint(point), 0.0f, 1e-5f);

    Vector3 untouched(9, 9, 9);
    // The planes x = 2 and x = 5 face opposite ways but are still parallel, so the triple product
    // is 0.
    EXPECT_FALSE(Plane::Intersection3Planes(x, Plane(Vector3::Left, Vector3(5, 0, 0)), y, untouched));
    EXPECT_EQ(untouched, Vector3(9, 9, 9));
}

TEST(PlaneTest, SidesAndThreePointWinding)
{
    // Seen from above, origin → forward → right turns clockwise: the normal points up.
    Plane floor(Vector3::Zero, Vector3::Forward, Vector3::Right);
    EXPECT_EQ(floor.normal, Vector3::Up);
    EXPECT_TRUE(floor.GetSide({0, 0.1f, 0}));
    // Flipping negates normal and distance together: the plane stays put and the signed distance
    // goes from 0.1 to −0.1.
    EXPECT_FALSE(floor.Flipped().GetSide({0, 0.1f, 0}));
    EXPECT_EQ(floor.ClosestPointOnPlane({3, 4, 5}), Vector3(3, 0, 5));
}
