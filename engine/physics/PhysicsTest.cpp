/*
 * Asks the static Physics queries (rays, linecasts, sphere casts and overlaps) about small scenes
 * whose answers can be worked out by hand from box faces and ball radii. Many tests share one row
 * of colliders along +z; others build their own scene on a HeadlessRunner. Tables of cases vary
 * the layer mask, length and trigger flag, and each row names the collider it expects. Only the
 * falling-ball test steps the physics, so elsewhere a query must itself see objects that were just
 * made, moved or switched off.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{

// Along +z from the origin: a trigger zone (2.75..3.25), wall A (4.9..5.1), a box on
// "Ignore Raycast" (6.9..7.1), wall B (9.9..10.1) and a loose ball on a body (11.5..12.5).
class PhysicsQueryTest : public testing::Test
{
protected:
    // Sizes are full extents, so a depth of 0.2 at z 5 spans 4.9 to 5.1. The order of creation
    // matters: the overlap tests expect their results as Zone, WallA, Hidden.
    void SetUp() override
    {
        zone = &MakeBox(runner, "Zone", {0, 0, 3}, {2, 2, 0.5f});
        zone->GetComponent<Collider>()->SetTrigger(true);
        wallA = &MakeBox(runner, "WallA", {0, 0, 5}, {2, 2, 0.2f});
        hidden = &MakeBox(runner, "Hidden", {0, 0, 7}, {2, 2, 0.2f});
        hidden->SetLayer(LayerTable::IgnoreRaycast);
        wallB = &MakeBox(runner, "WallB", {0, 0, 10}, {2, 2, 0.2f});
        ball = &MakeBall(runner, "Ball", {0, 0, 12}, 0.5f);
        // This is the only body in the row, which lets RaycastAll's test tell hits with a
        // rigidbody from hits without one.
        ball->AddComponent<Rigidbody>().SetUseGravity(false);
    }

    // Keeps the order of the colliders, so comparing the names also checks the order in which a
    // query reports them.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders)
    {
        std::vector<std::string> names;
        for (Collider* collider : colliders)
            names.push_back(collider->GetName());
        return names;
    }

    HeadlessRunner runner;
    // These point into the runner's scene and are not owned here.
    GameObject* zone = nullptr;
    GameObject* wallA = nullptr;
    GameObject* hidden = nullptr;
    GameObject* wallB = nullptr;
    GameObject* ball = nullptr;
};

struct RayCase
{
    const char* name;
    float maxDistance;
    std::uint32_t mask;
    bool triggers;
    const char* hit; // nullptr for a miss
    // Measured from the origin to the collider's near face; not read when a miss is expected.
    float distance;
};

const RayCase RayCases[] = {
    {"TriggersSeenByDefault", Physics::Infinity, Physics::DefaultRaycastLayers, true, "Zone", 2.75f},
    {"TriggersIgnoredWhenAsked", Physics::Infinity, Physics::DefaultRaycastLayers, false, "WallA", 4.9f},
    {"IgnoreRaycastOnlyByMask", Physics::Infinity, 1u << LayerTable::IgnoreRaycast, true, "Hidden", 6.9f},
    {"LargestFloatLengthStillHits", std::numeric_limits<float>::max(), Physics::DefaultRaycastLayers, false,
     "WallA", 4.9f},
    {"EmptyMaskSeesNothing", Physics::Infinity, 0u, true, nullptr, 0.0f},
    {"ShortRayMisses", 2.0f, Physics::DefaultRaycastLayers, true, nullptr, 0.0f},
    {"EndsExactlyPastTheWall", 4.95f, Physics::DefaultRaycastLayers, false, "WallA", 4.9f},
};

class PhysicsRaycast : public PhysicsQueryTest, public testing::WithParamInterface<RayCase>
{
};

TEST_P(PhysicsRaycast, FindsTheNearestSeenCollider)
{
    const RayCase& c = GetParam();
    RaycastHit hit;
    hit.distance = 99.0f; // a miss must clear what was there

    // The direction has length 2 on purpose. Distances must come back in world units, so the zone
    // is expected at 2.75 and not at 1.375, and maxDistance must not be doubled either.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);

    // Stops the test on a mismatch, because the lines below read the hit's object.
    ASSERT_EQ(found, c.hit != nullptr);
    if (!c.hit)
    {
        EXPECT_EQ(hit.collider, nullptr);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.point, Vector3::Zero);
        return;
    }
    EXPECT_EQ(hit.GetGameObject()->GetName(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +z, so the point's z equals the distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rays, PhysicsRaycast, testing::ValuesIn(RayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The default mask leaves out Hidden, so four of the five colliders are expected.
TEST_F(PhysicsQueryTest, RaycastAllGivesEachColliderOnceAndBuffersKeepTheNearest)
{
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, Vector3::Forward);
    std::vector<std::string> names;
    for (const RaycastHit& hit : all)
        names.push_back(hit.GetGameObject()->GetName() + (hit.IsTrigger() ? "*" : ""));
    // Sorted because this test does not rely on the order of RaycastAll's results; the asterisk
    // added above marks a trigger.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "WallA", "WallB", "Zone*"}));
    // Compares two truths: a hit carries a rigidbody exactly when its object is the ball.
    for (const RaycastHit& hit : all)
        EXPECT_EQ(hit.rigidbody != nullptr, hit.GetGameObject() == ball) << hit.GetGameObject()->GetName();

    // Four colliders lie on the ray but only two fit, so the zone at 2.75 and wall A at 4.9 must
    // win over wall B and the ball.
    RaycastHit buffer[2];
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Forward, buffer), 2);
    EXPECT_EQ(buffer[0].GetGameObject(), zone);
    EXPECT_EQ(buffer[1].GetGameObject(), wallA);
}

// A buffer smaller than the ray's colliders keeps the nearest, in order, whatever order the world
// reports them in; a wide collider met twice is kept once, at its nearer face.
TEST(PhysicsRaycastBufferTest, KeepsTheNearestCollidersInOrderOnceEach)
{
    HeadlessRunner runner;
    // Built from the farthest to the nearest, so keeping the first ones in order of creation would
    // give the wrong answer. The near faces lie at 2i - 0.25: 1.75, 3.75, 5.75, 7.75 and 9.75.
    for (int i = 5; i >= 1; --i)
        MakeBox(runner, ("Wall" + std::to_string(i)).c_str(), {0.0f, 0.0f, 2.0f * float(i)},
                {4.0f, 4.0f, 0.5f});
    // Made last, yet its near face at 3.0 - 0.4 = 2.6 puts it between Wall1 at 1.75 and Wall2 at
    // 3.75.
    MakeBox(runner, "Slab", {0.0f, 0.0f, 3.0f}, {4.0f, 4.0f, 0.8f});

    RaycastHit buffer[3];
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Forward, buffer), 3);
    EXPECT_EQ(buffer[0].GetGameObject()->GetName(), "Wall1");
    EXPECT_EQ(buffer[1].GetGameObject()->GetName(), "Slab");
    EXPECT_EQ(buffer[2].GetGameObject()->GetName(), "Wall2");
    EXPECT_NEAR(buffer[1].distance, 2.6f, 1e-3f);
    EXPECT_NEAR(buffer[1].point.z, 2.6f, 1e-3f);
    EXPECT_NEAR(buffer[1].normal.z, -1.0f, 1e-3f);

    RaycastHit roomy[10];
    // Within 7 m lie Wall1, the slab, Wall2 and Wall3 at 5.75; Wall4 begins at 7.75. With room to
    // spare, the return value is the number found, not the buffer's size.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Forward, roomy, 7.0f), 4) << "Wall4 lies past 7 m";
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Back, roomy), 0);
}

// Short rays a hand's width before the faces of a tower hundreds of metres tall, as a climber's
// sensors cast them all the way up: every one meets the face, at its true place. Each query kind
// goes through the same narrow phase, so each is asked.
TEST(PhysicsRaycastTallBoxTest, ShortRaysBeforeAHugeBoxAlwaysMeetItsFace)
{
    HeadlessRunner runner;
    struct Tower
    {
        const char* name;
        Vector3 size;
        float yaw; // degrees about up
    };
    for (const Tower tower : {Tower{"Tower", {20, 500, 2}, 0}, Tower{"Block", {60, 300, 60}, 0},
                              Tower{"Turned", {20, 500, 2}, 30}})
    {
        // Raising the centre by half the height puts the tower's foot at y 0, so y below is the
        // height above its foot.
        GameObject& object = MakeBox(runner, tower.name, {0, tower.size.y * 0.5f, 0}, tower.size);
        object.GetTransform().SetRotation(Quaternion::Euler(0, tower.yaw, 0));
        const Vector3 inward = object.GetTransform().GetForward();
        // The middle of the face that looks against the box's forward axis. Taking it from the
        // rotated axis keeps it right for the turned tower too: 1 m from the centre, at 30
        // degrees.
        const Vector3 face = -inward * (tower.size.z * 0.5f);
        int misses = 0, wrongPlace = 0, allMisses = 0, bufferMisses = 0;
        // Stays 1 m away from the top and bottom edges, so each ray has solid face in front of it.
        // For a height of 500 this makes well over a thousand rays.
        for (float y = 1.0f; y < tower.size.y - 1.0f; y += 0.37f)
        {
            // Starts 0.15 m outside the face, which is therefore the distance a correct hit
            // reports.
            const Vector3 from = face - inward * 0.15f + Vector3(0, y, 0);
            RaycastHit hit;
            if (!Physics::Raycast(from, inward, hit, 1.0f))
                ++misses;
            else if (std::abs(hit.distance - 0.15f) > 0.01f)
                ++wrongPlace;
            allMisses += Physics::RaycastAll(from, inward, 1.0f).empty() ? 1 : 0;
            RaycastHit buffer[1];
            bufferMisses += Physics::RaycastNonAlloc(from, inward, buffer, 1.0f) == 0 ? 1 : 0;
        }
        // The misses are counted and checked once for each tower, so a failure shows how many rays
        // went wrong instead of printing a message for each.
        EXPECT_EQ(misses, 0) << tower.name;
        EXPECT_EQ(wrongPlace, 0) << tower.name;
        EXPECT_EQ(allMisses, 0) << tower.name;
        EXPECT_EQ(bufferMisses, 0) << tower.name;
        // The towers all stand on the same spot, so each must be gone before the rays for the next
        // are cast.
        object.SetActive(false);
    }
}

TEST_F(PhysicsQueryTest, LinecastSeesOnlyBetweenItsEnds)
{
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit));
    EXPECT_EQ(hit.GetGameObject(), zone);
    // The line ends at z 4, short of wall A at 4.9. The zone is all it crosses, and with triggers
    // ignored nothing is left.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, Physics::DefaultRaycastLayers, false));
    // Runs towards -z and enters the ball from its far side, at z 12.5.
    EXPECT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 11}));
}

TEST_F(PhysicsQueryTest, SphereCastSkipsWhatItStartsInAndCastAllReportsItAtZero)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::Forward, hit, Physics::Infinity,
                                    Physics::DefaultRaycastLayers, false));
    EXPECT_EQ(hit.GetGameObject(), wallA);
    // The distance is how far the sphere's centre travels: wall A's face at 4.9 less the radius
    // 0.5 gives 4.4.
    EXPECT_NEAR(hit.distance, 4.4f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-2f); // where the sphere touches

    ASSERT_TRUE(Physics::SphereCast({0, 0, 3}, 0.5f, Vector3::Forward, hit)); // inside the zone
    EXPECT_EQ(hit.GetGameObject(), wallA);

    const std::vector<RaycastHit> all = Physics::SphereCastAll({0, 0, 3}, 0.5f, Vector3::Forward);
    ASSERT_EQ(all.size(), 4u); // the zone, both walls, the ball
    EXPECT_EQ(all[0].GetGameObject(), zone);
    // For a collider the sphere already overlaps at the start there is no contact to report:
    // distance and point are zero, and the normal is the reversed cast direction.
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].point, Vector3::Zero);
    EXPECT_EQ(all[0].normal, Vector3::Back);
}

// The overlaps share one kept list: each query sees only what it touches itself, never what the one
// before it found.
TEST_F(PhysicsQueryTest, EachQueryForgetsWhatTheOneBeforeItTouched)
{
    // Leaves wall A as the last thing touched. If that were remembered, the cast below, which
    // skips what it starts in, would pass over wall A.
    ASSERT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.0f)), (std::vector<std::string>{"WallA"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::Forward, hit, Physics::Infinity,
                                    Physics::DefaultRaycastLayers, false));
    EXPECT_EQ(hit.GetGameObject(), wallA) << "not skipped as if the cast had started in it";

    ASSERT_TRUE(Physics::SphereCast({0, 0, 3}, 0.5f, Vector3::Forward, hit)); // starts in the zone
    Collider* found[4] = {};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 12}, 0.6f, found), 1);
    EXPECT_EQ(found[0]->GetGameObject().GetName(), "Ball");
    // The sphere spans z 8 to 9, in the gap between Hidden, ending at 7.1, and wall B, starting at
    // 9.9.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8.5f}, 0.5f));
}

TEST_F(PhysicsQueryTest, OverlapsListEachColliderOnceInWorldOrder)
{
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.0f)), (std::vector<std::string>{"WallA"}));
    // Hidden is listed without passing a mask: unlike the rays, the overlaps do not leave out
    // "Ignore Raycast" by default.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 3.0f)),
              (std::vector<std::string>{"Zone", "WallA", "Hidden"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 3.0f, Physics::AllLayers, false)),
              (std::vector<std::string>{"WallA", "Hidden"}));

    Collider* one[1] = {nullptr};
    // A full buffer keeps the first in world order, not the nearest: the zone wins although wall A
    // lies at the sphere's centre.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 3.0f, one), 1);
    EXPECT_EQ(one[0]->GetGameObject().GetName(), "Zone");
    // The sphere reaches back to z 12.4, just inside the ball's far side at 12.5.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 12.9f}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8.5f}, 0.5f));

    // Half extents, so the box covers z 2 to 8 when it is not turned.
    const Vector3 half{0.1f, 0.1f, 3.0f};
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 5}, half)),
              (std::vector<std::string>{"Zone", "WallA", "Hidden"}));
    // The quarter turn lays the long side along x. Only z 4.9 to 5.1 is still covered, which is
    // wall A alone.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 5}, half, Quaternion::Euler(0, 90, 0))),
              (std::vector<std::string>{"WallA"}));
    // The radius extends the segment at both ends, to z 8.8 and 12.2, enough for wall B and the
    // front of the ball.
    EXPECT_EQ(Names(Physics::OverlapCapsule({0, 0, 9}, {0, 0, 12}, 0.2f)),
              (std::vector<std::string>{"WallB", "Ball"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesAndSwitchesAtOnceWithoutAStep)
{
    wallA->GetTransform().SetPosition({0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward, hit));
    EXPECT_EQ(hit.GetGameObject(), wallA);
    EXPECT_NEAR(hit.distance, 0.9f, 1e-3f);

    // Two ways of switching off, the component and the whole object, must both take effect in the
    // next query.
    wallA->GetComponent<Collider>()->SetEnabled(false);
    zone->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward, hit));
    EXPECT_EQ(hit.GetGameObject(), wallB);

    ball->GetComponent<SphereCollider>()->SetRadius(3.0f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward, hit));
    // The front of the ball is now at 12 - 3 = 9, ahead of wall B's face at 9.9.
    EXPECT_EQ(hit.GetGameObject(), ball); // its grown shape now reaches in front of wall B
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

// A ball falls through the reach of a large trigger riding a kinematic body, as an NPC's sight
// sphere rides him. A ray that cannot see the trigger (its layer left out of the mask, or triggers
// ignored) finds the ball where the solver left it; one that can see it meets the trigger first.
struct PastTriggerCase
{
    const char* name;
    std::uint32_t mask;
    bool triggers;
    bool meetsTrigger;
};

// The trigger lies on "Ignore Raycast", which the default mask leaves out. The first row therefore
// hides it by layer alone, the second by the trigger flag alone, and the third by neither.
const PastTriggerCase PastTriggerCases[] = {
    {"TriggerLayerLeftOutOfTheMask", Physics::DefaultRaycastLayers, true, false},
    {"TriggersIgnored", LayerTable::AllLayers, false, false},
    {"TriggerSeen", LayerTable::AllLayers, true, true},
};

class PhysicsRayPastTrigger : public testing::TestWithParam<PastTriggerCase>
{
};

TEST_P(PhysicsRayPastTrigger, FindsTheFallingBallWhereItIsNow)
{
    const PastTriggerCase& c = GetParam();
    HeadlessRunner runner;
    MakeBox(runner, "Ground", {0, -0.5f, 0}, {100, 1, 100});
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    ball.AddComponent<Rigidbody>();
    GameObject& sight = MakeBall(runner, "Sight", {15, 0, 0}, 20.0f);
    sight.SetLayer(LayerTable::IgnoreRaycast);
    sight.GetComponent<Collider>()->SetTrigger(true);
    sight.AddComponent<Rigidbody>().SetKinematic(true);
    for (int step = 0; step < 40; ++step)
    {
        // Moves the trigger a little before each step, so it keeps changing place while the ball
        // falls; it ends at z 0.39.
        sight.GetTransform().SetPosition({15, 0, 0.01f * static_cast<float>(step)});
        runner.StepPhysics();
    }
    // Level with the ball, well below where it started: a tree that kept its old place misses it.
    const float height = ball.GetTransform().GetPosition().y;
    ASSERT_LT(height, 8.0f) << "the ball has fallen";
    // Still clear of the ground, where the ball would rest at 0.5, so the level ray cannot meet
    // the ground either.
    ASSERT_GT(height, 1.0f);
    const Vector3 from(-10, height, 0);
    // The ray's line runs at y = height, z = 0 past a sphere of radius 20 centred at (15, 0,
    // 0.39). It enters at x = 15 - sqrt(400 - height² - 0.39²), and starting from x -10 adds 10.
    // At a height of 6 that is about 5.9, ahead of the ball at 9.5.
    const float sightEntry = 25.0f - std::sqrt(20.0f * 20.0f - height * height - 0.39f * 0.39f);

    RaycastHit hits[3];
    const int count =
        Physics::RaycastNonAlloc(from, Vector3::Right, hits, Physics::Infinity, c.mask, c.triggers);
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(from, Vector3::Right, nearest, Physics::Infinity, c.mask, c.triggers));

    const std::vector<std::string> expected =
        c.meetsTrigger ? std::vector<std::string>{"Sight", "Ball"} : std::vector<std::string>{"Ball"};
    // Must stop the test on a mismatch: the lines below index both lists by count and read
    // hits[count - 1].
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(hits[i].GetGameObject()->GetName(), expected[static_cast<std::size_t>(i)]);
    // The ball is the farthest hit in each case, so it is last; its near side at x -0.5 is 9.5
    // from the start at -10.
    EXPECT_NEAR(hits[count - 1].distance, 9.5f, 1e-3f);
    EXPECT_EQ(nearest.GetGameObject()->GetName(), expected.front());
    EXPECT_NEAR(nearest.distance, c.meetsTrigger ? sightEntry : 9.5f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsRayPastTrigger, testing::ValuesIn(PastTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One body, two parts on different layers: a near one on "Ignore Raycast" at z -1 and a far one on
// the default layer at z 1. Whether a query sees the body is up to each part's layer, not the first
// part's and not the body's own.
struct PartCase
{
    const char* name;
    std::uint32_t mask;
    const char* hit; // nullptr: a miss
    float distance;
};

// The ray starts at z -5. The near part's face at -1.1 gives 3.9, the far part's face at 0.9 gives
// 5.9. No part lies on layer 3.
const PartCase PartCases[] = {
    {"DefaultMaskSkipsTheNearPart", Physics::DefaultRaycastLayers, "Far", 5.9f},
    {"ItsOwnLayerFindsTheNearPart", 1u << LayerTable::IgnoreRaycast, "Near", 3.9f},
    {"NeitherLayerMisses", 1u << 3, nullptr, 0.0f},
};

class PhysicsBodyParts : public testing::TestWithParam<PartCase>
{
protected:
    void SetUp() override
    {
        GameObject& rig = runner.GetScene().CreateGameObject("Rig");
        // The only body here; the two boxes have none of their own and become its parts by being
        // parented under it.
        rig.AddComponent<Rigidbody>().SetUseGravity(false);
        GameObject& near = MakeBox(runner, "Near", {0, 0, -1}, {2, 2, 0.2f});
        near.SetLayer(LayerTable::IgnoreRaycast);
        near.GetTransform().SetParent(&rig.GetTransform());
        MakeBox(runner, "Far", {0, 0, 1}, {2, 2, 0.2f}).GetTransform().SetParent(&rig.GetTransform());
    }

    HeadlessRunner runner;
};

TEST_P(PhysicsBodyParts, RaysAndOverlapsSeeEachPartByItsLayer)
{
    const PartCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, -5}, Vector3::Forward, hit, Physics::Infinity, c.mask);
    ASSERT_EQ(found, c.hit != nullptr);
    // The sphere reaches both parts, so the mask alone decides which of them is listed.
    const std::vector<Collider*> touched = Physics::OverlapSphere({0, 0, 0}, 3.0f, c.mask);
    if (!c.hit)
    {
        EXPECT_TRUE(touched.empty());
        return;
    }
    // The name must be the part's, not that of the rig that carries the body.
    EXPECT_EQ(hit.collider->GetName(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0]->GetName(), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Masks, PhysicsBodyParts, testing::ValuesIn(PartCases),
                         [](const testing::TestParamInfo<PartCase>& info) { return info.param.name; });

// Every query refuses a NaN with a warning and no result.
struct NaNCase
{
    const char* name;
    // The queries return bools, lists or counts; each lambda reduces its own to this one answer.
    std::function<bool()> query; // true when it found something
};

// Comparisons such as < and > are false for NaN, so an ordinary range check can let it through.
const float NaN = std::numeric_limits<float>::quiet_NaN();

const NaNCase NaNCases[] = {
    {"RaycastOrigin",
     [] {
         return Physics::Raycast({NaN, 0, 0}, Vector3::Forward);
     }},
    {"RaycastDirection",
     [] {
         return Physics::Raycast({0, 0, 0}, {0, NaN, 1});
     }},
    {"RaycastDistance",
     [] {
         return Physics::Raycast({0, 0, 0}, Vector3::Forward, NaN);
     }},
    {"RaycastAll",
     [] {
         return !Physics::RaycastAll({0, 0, NaN}, Vector3::Forward).empty();
     }},
    {"SphereCast",
     [] {
         RaycastHit hit;
         return Physics::SphereCast({0, NaN, 0}, 0.5f, Vector3::Forward, hit);
     }},
    {"SphereCastAll",
     [] {
         return !Physics::SphereCastAll({0, 0, 0}, 0.5f, {NaN, 0, 0}).empty();
     }},
    {"OverlapSphere",
     [] {
         return !Physics::OverlapSphere({0, 0, NaN}, 1.0f).empty();
     }},
    {"OverlapSphereRadius",
     [] {
         return !Physics::OverlapSphere({0, 0, 5}, NaN).empty();
     }},
    {"OverlapBox",
     [] {
         return !Physics::OverlapBox({0, 0, 5}, {NaN, 1, 1}).empty();
     }},
    {"OverlapSphereNonAlloc",
     [] {
         Collider* found[4] = {};
         return Physics::OverlapSphereNonAlloc({NaN, 0, 0}, 1.0f, found) > 0;
     }},
    {"CheckSphereRadius",
     [] {
         return Physics::CheckSphere({0, 0, 5}, NaN);
     }},
};

class PhysicsNaN : public PhysicsQueryTest, public testing::WithParamInterface<NaNCase>
{
};

TEST_P(PhysicsNaN, GivesNoHitAndAWarning)
{
    // Created after SetUp has built the scene, so only the query's own messages are counted.
    LogCapture log;
    EXPECT_FALSE(GetParam().query());
    // Exactly one: a query that warned again for the same bad input would fail here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a number"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PhysicsNaN, testing::ValuesIn(NaNCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
