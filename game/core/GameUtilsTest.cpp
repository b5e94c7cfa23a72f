/*
 * Runs the two placement questions of GameUtils against a headless engine, with one table of
 * points around a box collider and one of objects around a baked plane. Each row becomes its own
 * test, and its fixture builds a new runner, so a row sets up its box or mesh itself. The last
 * test bakes nothing and covers the answer without a mesh.
 */
#include "game/core/GameUtils.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The name becomes the end of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct BoundsCase
{
    const char* name;
    Vector3 position;
    bool inside;
};

// A 4 x 2 x 6 box centred at (10, 1, 20): x 8..12, z 17..23.
const BoundsCase BoundsCases[] = {
    {"Centre", {10, 1, 20}, true},
    {"FarAboveCounts", {10, 500, 20}, true},
    {"CornerEdgeIncluded", {12, 1, 17}, true},
    {"JustPastX", {12.01f, 1, 20}, false},
    {"JustPastZ", {10, 1, 16.99f}, false},
};

class PointInColliderBounds : public testing::TestWithParam<BoundsCase>
{
protected:
    HeadlessRunner runner;
};

TEST_P(PointInColliderBounds, ComparesXAndZOnly)
{
    GameObject& box = runner.GetScene().CreateGameObject("Box");
    box.GetTransform().SetPosition({10, 1, 20});
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    collider.SetSize({4, 2, 6});

    // CornerEdgeIncluded (12, 17) lies on the largest x and the smallest z at once, so a strict
    // comparison on either side fails that row.
    EXPECT_EQ(GameUtils::PointInColliderBounds2D(collider, GetParam().position), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, PointInColliderBounds, testing::ValuesIn(BoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NavMeshCase
{
    const char* name;
    Vector3 position;
    Vector3 size;
    bool onMesh;
};

// The mesh is a 20 m plane with its top at y = 0 (x and z from -10 to 10); the agent radius keeps
// the walkable part half a metre in from the edge.
const NavMeshCase NavMeshCases[] = {
    {"StandingOnIt", {2, 0, 3}, {1, 2, 1}, true},
    {"HoveringWithinHeight", {2, 0.8f, 3}, {1, 2, 1}, true},
    {"FoundButHigherThanTheObject", {2, 1.5f, 3}, {3, 0.5f, 3}, false},
    {"BeyondTheSearchRadius", {2, 1.5f, 3}, {1, 2, 1}, false},
    {"WideObjectJustOffTheEdge", {11, 0, 0}, {3, 2, 3}, true},
    {"SmallObjectOffTheEdge", {11, 0, 0}, {1, 2, 1}, false},
    {"FarAway", {50, 0, 50}, {1, 2, 1}, false},
};

class ObjectOnNavMesh : public testing::TestWithParam<NavMeshCase>
{
protected:
    HeadlessRunner runner;
};

TEST_P(ObjectOnNavMesh, NeedsAMeshPointWithinTheObjectsSize)
{
    NavMeshWorld& navMesh = runner.GetRuntime().GetService<NavMeshWorld>();
    // A centre at y = -0.5 and a height of 1 put the top at 0. A failed bake must stop the row, or
    // the rows expecting false would pass with no mesh at all.
    ASSERT_TRUE(navMesh.Bake({NavMeshBuildSource::Box({0, -0.5f, 0}, {20, 1, 20}, NavMeshAreas::Walkable)},
                             NavMeshBuildSettings{}));

    // The walkable part ends at x = 9.5, which is 1.5 from an object at 11: size 3 searches 3 m
    // and finds it, size 1 searches only 1 m.
    EXPECT_EQ(GameUtils::IsObjectOnNavMesh(GetParam().position, GetParam().size), GetParam().onMesh);
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectOnNavMesh, testing::ValuesIn(NavMeshCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameUtilsTest, NoBakedMeshMeansNotOnIt)
{
    HeadlessRunner runner;

    EXPECT_FALSE(GameUtils::IsObjectOnNavMesh({0, 0, 0}, {5, 5, 5}));
}
} // namespace
