/*
 * Walks one figure to a waypoint 8 m away and back, and checks what its animator, heading and
 * position show on the way. The fixture builds the ground, the navigation surface and the walker,
 * whose settings must be in place before the first step. The test then steps frames of 0.02 s and
 * samples the figure after each one.
 */
#include "game/debug/WaypointWalker.h"

#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A state missing from this list reads as "?", which would turn up in the recorded sequence and
// fail the comparison.
const char* const States[] = {"Idle", "Walk", "Run"};

std::string StateOf(const Animator& animator)
{
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    for (const char* name : States)
        if (info.IsName(name))
            return name;
    return "?";
}

class WaypointWalkerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& ground = runner.GetScene().CreateGameObject("Ground");
        // The box is 1 m high, so a centre at -0.5 puts its top at y = 0, the height of the
        // waypoints.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().SetSize({30.0f, 1.0f, 30.0f});
        runner.GetScene().CreateGameObject("Navigation").AddComponent<NavMeshSurface>();

        walker.GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
        walker.AddComponent<NavMeshAgent>().SetUpdatePosition(true);
        animator.SetController("HeroLocomotion");
        walk.SetWaypoints({{4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}});
        // Leg 0 takes 1.4 and leg 1 takes 5.0, since the walker picks its pace by leg modulo the
        // number of paces.
        walk.SetPaces({1.4f, 5.0f});
        walk.SetRest(2.0f);
    }

    // Members are initialised in this order, and each reference below needs the one above it.
    HeadlessRunner runner;
    GameObject& walker = runner.GetScene().CreateGameObject("Walker");
    Animator& animator = walker.AddComponent<Animator>();
    WaypointWalker& walk = walker.AddComponent<WaypointWalker>();
};

// 8 m at a walk, a rest, 8 m back at a run, a rest: the figure shows every state on the way, and
// a run is reached through a walk.
TEST_F(WaypointWalkerTest, StatesFollowTheLegsAndTheRests)
{
    std::vector<std::string> seen;
    bool facedTheFirstLeg = false;
    float restedAt = 0.0f;
    // Roughly 5.7 s out, 2 s of rest and 1.6 s back end near 9.3 s, so 10.5 s falls inside the
    // second rest.
    for (int frame = 0; frame < 525; ++frame) // 10.5 s: into the second rest
    {
        runner.Step(0.02f);
        std::string state = StateOf(animator);
        // Only changes are kept, so many frames in one state count as a single entry.
        if (seen.empty() || seen.back() != state)
            seen.push_back(state);
        // Zero stands for "not recorded yet"; the first rest is near x = 4, so only its first
        // frame is taken.
        if (walk.IsResting() && walk.GetLeg() == 0 && restedAt == 0.0f)
        {
            restedAt = walker.GetTransform().GetPosition().x;
            facedTheFirstLeg =
                Mathf::Abs(Mathf::DeltaAngle(walker.GetTransform().GetEulerAngles().y, 90.0f)) < 1.0f;
        }
    }

    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "Walk", "Idle", "Walk", "Run", "Walk", "Idle"}));
    EXPECT_NEAR(restedAt, 4.0f, 0.3f);
    EXPECT_TRUE(facedTheFirstLeg) << "walking toward +x turns the figure to 90°";
    EXPECT_NEAR(walker.GetTransform().GetPosition().x, -4.0f, 0.3f) << "back at the start";
    // The leg moves on only when a rest runs out, so the second rest still reports leg 1.
    EXPECT_EQ(walk.GetLeg(), 1);
    EXPECT_TRUE(walk.IsResting());
}
} // namespace
