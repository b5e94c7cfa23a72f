/*
 * Drives navigation through whole scenes in a HeadlessRunner: boxes with colliders are baked into
 * a mesh, agents plan over it, and obstacles carve it. The usual course is to build the geometry,
 * bake, use an agent, change something, step the runner and then look at the path or velocity,
 * because a step is where an agent reacts on its own to a moved object or a changed mesh. The
 * fixtures build on one another, from an empty scene to ground with a wall or a wall with a gap,
 * and each test gets a fresh one. Tables of cases cover bake sources, collider poses, unusable
 * values and obstacle changes.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The scene's side of navigation: colliders make the mesh, agents and obstacles are components.
class NavigationSceneTest : public testing::Test
{
protected:
    // The position is the box's centre, so its top lies at center.y + size.y / 2: a centre at 1
    // with a height of 2 gives a top at y = 2.
    GameObject& AddBox(const char* name, const Vector3& center, const Vector3& size)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetPosition(center);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    // 30 m of ground with its top at y = 0.
    void AddGround() { AddBox("Ground", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}); }

    // A 2 m high wall along x at z = 0, from x0 to x1.
    void AddWall(float x0, float x1)
    {
        AddBox("Wall", {(x0 + x1) * 0.5f, 1.0f, 0.0f}, {x1 - x0, 2.0f, 1.0f});
    }

    // Returns whether the bake produced a mesh; with nothing walkable in the scene it is false.
    bool Bake()
    {
        NavMeshBuildSettings settings;
        settings.tileSize = 32; // 8 m tiles, so walls and carves cross tile edges
        return NavMeshSystem::Current().BakeFromScene(settings);
    }

    NavMeshAgent& AddAgent(const Vector3& at)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Walker");
        // Placed before the component is added, because enabling the agent already looks for the
        // mesh under it.
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    HeadlessRunner runner;
    NavMeshHit hit;
};

// Whether any leg of the path crosses the line z = 0 between x0 and x1.
bool CrossesLineBetween(const std::vector<Vector3>& corners, float x0, float x1)
{
    for (size_t i = 1; i < corners.size(); ++i)
    {
        const Vector3& a = corners[i - 1];
        const Vector3& b = corners[i];
        // Legs that stay on one side are skipped, which also rules out a zero divisor below. A
        // corner at exactly z = 0 counts as north.
        if ((a.z < 0.0f) == (b.z < 0.0f))
            continue;
        // Finds x where the leg meets z = 0: from (0, -2) to (4, 2) in x and z it is 0 + 4 * 2 / 4
        // = 2.
        float x = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
        if (x > x0 && x < x1)
            return true;
    }
    return false;
}

struct SourceCase
{
    const char* name;
    void (*alter)(GameObject& platform);
    bool baked;
};

// A lone 4 m platform with its top at y = 2: only a static, solid, live collider may become ground.
const SourceCase SourceCases[] = {
    {"StaticColliderIsGround", [](GameObject&) {}, true},
    {"TriggerIsNot", [](GameObject& p) { p.GetComponent<BoxCollider>()->SetTrigger(true); }, false},
    {"RigidbodysColliderIsNot", [](GameObject& p) { p.AddComponent<Rigidbody>(); }, false},
    {"BodyAboveMakesItMoving",
     [](GameObject& p) {
         // The platform itself has no Rigidbody here; only its new parent does, so the bake has to
         // look up the hierarchy.
         GameObject& body = p.GetScene().CreateGameObject("Crate");
         body.AddComponent<Rigidbody>();
         p.GetTransform().SetParent(&body.GetTransform());
     },
     false},
    {"DisabledColliderIsNot", [](GameObject& p) { p.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
    {"InactiveObjectIsNot", [](GameObject& p) { p.SetActive(false); }, false},
};

class BakeSources : public NavigationSceneTest, public testing::WithParamInterface<SourceCase>
{
};

TEST_P(BakeSources, OnlyStaticSolidCollidersBecomeGround)
{
    LogCapture log; // a bake with nothing walkable says so
    GameObject& platform = AddBox("Platform", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    GetParam().alter(platform);

    // The platform is the only possible ground, so the bake as a whole succeeds or fails with it.
    EXPECT_EQ(Bake(), GetParam().baked);
    EXPECT_EQ(NavMesh::SamplePosition({0.0f, 2.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas), GetParam().baked);
}

INSTANTIATE_TEST_SUITE_P(Colliders, BakeSources, testing::ValuesIn(SourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PoseCase
{
    const char* name;
    Vector3 scale;
    float yaw;
    Vector3 probe; // at the platform's top height, 2 m
    bool onTop;
};

// A 4 m platform at the origin: the bake must take the collider's world pose, not its local box.
const PoseCase PoseCases[] = {
    {"ScaledReachesFurther", {2.0f, 1.0f, 2.0f}, 0.0f, {3.5f, 2.0f, 3.5f}, true},
    {"UnscaledEndsAtItsEdge", {1.0f, 1.0f, 1.0f}, 0.0f, {3.5f, 2.0f, 3.5f}, false},
    {"TurnedReachesAlongItsDiagonal", {2.0f, 1.0f, 1.0f}, 45.0f, {2.5f, 2.0f, -2.5f}, true},
    {"TurnedLeavesItsOldCorner", {2.0f, 1.0f, 1.0f}, 45.0f, {3.0f, 2.0f, 1.5f}, false},
};

class ColliderPose : public NavigationSceneTest, public testing::WithParamInterface<PoseCase>
{
};

// The unscaled box reaches 2 m from the centre, and scaling by 2 takes that to 4, past the probe
// at 3.5. Turned by 45°, the 8 by 4 m box points along (1, -1) in x and z, where the probe at
// (2.5, -2.5) is about 3.5 m out. The probe at (3, 1.5) would be on the unturned box, but lies
// about 3.2 m to the side of the turned one, whose half width is 2.
TEST_P(ColliderPose, IsBakedWhereTheColliderStands)
{
    GameObject& platform = AddBox("Platform", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    platform.GetTransform().SetLocalScale(GetParam().scale);
    platform.GetTransform().SetEulerAngles({0.0f, GetParam().yaw, 0.0f});
    ASSERT_TRUE(Bake());

    bool found = NavMesh::SamplePosition(GetParam().probe, hit, 0.3f, NavMesh::AllAreas);

    EXPECT_EQ(found, GetParam().onTop);
}

INSTANTIATE_TEST_SUITE_P(Poses, ColliderPose, testing::ValuesIn(PoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationSceneTest, AreaMarkersNameTheGroundBelowThemAndAnUnknownNameIsWalkable)
{
    AddGround();
    // The marker sits on a parent without a collider, so the area must carry down to the child's
    // box.
    GameObject& pond = runner.GetScene().CreateGameObject("Pond");
    pond.AddComponent<NavMeshArea>().SetArea("Water");
    GameObject& surface = AddBox("Surface", {5.0f, 0.05f, 5.0f}, {6.0f, 0.1f, 6.0f});
    surface.GetTransform().SetParent(&pond.GetTransform());
    GameObject& typo = AddBox("Puddle", {-5.0f, 0.05f, -5.0f}, {6.0f, 0.1f, 6.0f});
    typo.AddComponent<NavMeshArea>().SetArea("Watr");
    // Capturing starts after SetArea, so the error looked for is one logged from the bake onwards.
    LogCapture log;
    ASSERT_TRUE(Bake());

    ASSERT_TRUE(NavMesh::SamplePosition({5.0f, 0.1f, 5.0f}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Water"));
    ASSERT_TRUE(NavMesh::SamplePosition({-5.0f, 0.1f, -5.0f}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Walkable);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Watr"));
}

// Makes its ground when it is created, as the city's builder does.
class PlatformBuilder : public Component
{
protected:
    // Adds a collider during creation, which a bake that runs too early would miss.
    void OnCreate() override
    {
        GameObject& platform = GetGameObject().GetScene().CreateGameObject("Built platform");
        platform.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        platform.AddComponent<BoxCollider>().SetSize({4.0f, 2.0f, 4.0f});
    }
};

TEST_F(NavigationSceneTest, TheSurfaceBakesOnceTheCreationPassIsOverSoBuiltGeometryIsIn)
{
    // The surface is added ahead of the builder, so baking right then would find no ground at all.
    runner.GetScene().CreateGameObject("Navigation").AddComponent<NavMeshSurface>();
    runner.GetScene().CreateGameObject("City").AddComponent<PlatformBuilder>();
    EXPECT_FALSE(NavMeshSystem::Current().GetWorld().IsBaked());

    runner.Step();

    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 2.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
    // Game code that asks the world service directly sees the same mesh.
    ASSERT_NE(runner.GetRuntime().FindService<NavMeshWorld>(), nullptr);
    EXPECT_TRUE(runner.GetRuntime().FindService<NavMeshWorld>()->IsBaked());
}

TEST_F(NavigationSceneTest, TheMeshGoesWithTheLastSurface)
{
    AddGround();
    GameObject& city = runner.GetScene().CreateGameObject("City navigation");
    city.AddComponent<NavMeshSurface>();
    GameObject& interior = runner.GetScene().CreateGameObject("Interior navigation");
    interior.AddComponent<NavMeshSurface>();
    runner.Step();

    // The other surface is still there, so the mesh has to survive this step.
    Object::Destroy(interior);
    runner.Step();
    EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));

    Object::Destroy(city);
    runner.Step();
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
}

// Ground with a wall across it from x = -10 to 10; the walker starts south of it.
class AgentTest : public NavigationSceneTest
{
protected:
    void SetUp() override
    {
        AddGround();
        // The ground reaches x = ±15, which leaves a way round at both ends of the wall.
        AddWall(-10.0f, 10.0f);
        ASSERT_TRUE(Bake());
    }

    const Vector3 South{0.0f, 0.0f, -6.0f};
    const Vector3 North{0.0f, 0.0f, 6.0f};
    // Initialized after runner and South, which it uses, but before SetUp bakes; the agent is
    // enabled without a mesh and finds it when SetDestination locates it again.
    NavMeshAgent& agent = AddAgent(South);
};

TEST_F(AgentTest, PlansAroundTheWallAndSteersWithoutMovingItsObject)
{
    ASSERT_TRUE(agent.SetDestination(North));
    runner.Step(10, 0.1f);

    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(CrossesLineBetween(agent.GetPath().GetCorners(), -10.0f, 10.0f));
    Vector3 target = agent.GetSteeringTarget();
    EXPECT_GT(std::fabs(target.x), 10.0f); // the first corner is a wall's end
    Vector3 velocity = agent.GetDesiredVelocity();
    EXPECT_NEAR(velocity.Magnitude(), agent.GetSpeed(), 1e-3f);
    // Both ends of the wall are equally far, so only the matching sign is checked, not which end
    // was chosen.
    EXPECT_GT(velocity.x * target.x, 0.0f);
    EXPECT_EQ(agent.GetTransform().GetPosition(), South);
}

TEST_F(AgentTest, SettingTheSameDestinationAgainKeepsThePathAndANewOneReplans)
{
    ASSERT_TRUE(agent.SetDestination(North));
    // Two metres along the leg keeps the agent on its path, so the step does not replan.
    agent.GetTransform().SetPosition(South + agent.GetDesiredVelocity().Normalized() * 2.0f); // along the leg
    runner.Step();

    // A shift of 0.05 m is within the corner reach of 0.1 m for the default radius, so the plan
    // stands.
    ASSERT_TRUE(agent.SetDestination(North + Vector3(0.05f, 0.0f, 0.0f)));
    EXPECT_LT(Vector3::Distance(agent.GetPath().GetCorners().front(), South), 0.3f); // kept from the start

    ASSERT_TRUE(agent.SetDestination(North + Vector3(2.0f, 0.0f, 0.0f)));
    EXPECT_GT(Vector3::Distance(agent.GetPath().GetCorners().front(), South), 1.5f); // planned from here
    EXPECT_NEAR(agent.GetPath().GetCorners().back().x, 2.0f, 0.1f);
}

TEST_F(AgentTest, ATeleportedObjectIsPlannedFromWhereItNowStands)
{
    ASSERT_TRUE(agent.SetDestination(North));
    Vector3 before = agent.GetSteeringTarget();

    // Far more than the allowed 1 m from the first leg, so the next step plans anew.
    agent.GetTransform().SetPosition({13.0f, 0.0f, 2.0f}); // past the wall's east end
    runner.Step();

    EXPECT_NEAR(agent.GetPath().GetCorners().front().x, 13.0f, 0.3f);
    // The straight line to (0, 6) also runs north, so the westward part stays below the full
    // speed: about 3.3 of 3.5.
    EXPECT_GT(agent.GetDesiredVelocity().x, -agent.GetSpeed());
    EXPECT_LT(agent.GetDesiredVelocity().x, 0.0f); // now heading west, straight for the target
    EXPECT_NE(agent.GetSteeringTarget(), before);
}

TEST_F(AgentTest, OnAChildItPlansFromWhereverItsParentTookIt)
{
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    car.GetTransform().SetPosition(South);
    NavMeshAgent& navigator = runner.GetScene().CreateGameObject("Navigator").AddComponent<NavMeshAgent>();
    navigator.GetTransform().SetParent(&car.GetTransform(), false);
    ASSERT_TRUE(navigator.SetDestination(North));

    // Only the parent is moved; the agent reads its position from its own transform, so it notices
    // the change in its next step.
    car.GetTransform().SetPosition({-13.0f, 0.0f, 0.0f}); // driven round the wall's west end
    runner.Step();

    EXPECT_NEAR(navigator.GetPath().GetCorners().front().x, -13.0f, 0.3f);
    EXPECT_GT(navigator.GetDesiredVelocity().x, 0.0f);
    EXPECT_GT(navigator.GetDesiredVelocity().z, 0.0f);
}

TEST_F(AgentTest, WalkingItsObjectAlongTheSteeringItArrivesAndWantsNoMore)
{
    ASSERT_TRUE(agent.SetDestination(North));
    Transform& body = agent.GetTransform();
    bool crossedTheWall = false;
    // 300 frames of 0.05 s at the default 3.5 m/s allow up to 52.5 m, about twice the way round
    // the wall.
    for (int frame = 0; frame < 300; ++frame)
    {
        Vector3 from = body.GetPosition();
        // The test acts as the body's owner: it moves by the wanted velocity, then steps so that
        // the agent can steer from the new position.
        body.SetPosition(from + agent.GetDesiredVelocity() * 0.05f);
        // Each move is checked as a leg of its own, so a shortcut through the wall at any time is
        // caught.
        crossedTheWall |= CrossesLineBetween({from, body.GetPosition()}, -10.0f, 10.0f);
        runner.Step(0.05f);
    }

    EXPECT_FALSE(crossedTheWall);
    EXPECT_LT(Vector3::Distance(body.GetPosition(), North), 0.3f);
    EXPECT_EQ(agent.GetDesiredVelocity(), Vector3::Zero);
}

TEST_F(AgentTest, WithUpdatePositionItWalksItselfAtItsSpeed)
{
    agent.SetUpdatePosition(true);
    agent.SetSpeed(4.0f);
    ASSERT_TRUE(agent.SetDestination(North));
    float length = 0.0f;
    for (size_t i = 1; i < agent.GetPath().GetCorners().size(); ++i)
        length += Vector3::Distance(agent.GetPath().GetCorners()[i - 1], agent.GetPath().GetCorners()[i]);

    // At 0.4 m a step this stops one step short of the whole steps that fit, leaving 0.4 to 0.8 m.
    // For 25 m, 62 steps fit and 61 are taken, covering 24.4 m.
    runner.Step(static_cast<int>(std::floor(length / 4.0f / 0.1f)) - 1, 0.1f);
    EXPECT_GT(Vector3::Distance(agent.GetTransform().GetPosition(), North), 0.3f); // not there early

    // Three more steps could cover 1.2 m, so the agent must stop at the last corner rather than
    // run past it.
    runner.Step(3, 0.1f);
    EXPECT_LT(Vector3::Distance(agent.GetTransform().GetPosition(), North), 0.1f);
}

TEST_F(AgentTest, StoppingKeepsThePathAndResetClearsIt)
{
    ASSERT_TRUE(agent.SetDestination(North));

    agent.SetStopped(true);
    runner.Step();
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.GetDesiredVelocity(), Vector3::Zero);

    agent.SetStopped(false);
    runner.Step();
    EXPECT_GT(agent.GetDesiredVelocity().Magnitude(), 0.0f);

    agent.ResetPath();
    runner.Step();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.GetPath().GetCorners().empty());
    EXPECT_EQ(agent.GetDesiredVelocity(), Vector3::Zero);
    EXPECT_FLOAT_EQ(agent.GetSteeringTarget().z, South.z);
}

TEST_F(AgentTest, DisablingDropsThePathAndADisabledAgentCannotPlan)
{
    ASSERT_TRUE(agent.SetDestination(North));

    agent.SetEnabled(false);
    runner.Step();

    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Disabling has cleared the agent's system, so it refuses before looking at the mesh.
    EXPECT_FALSE(agent.SetDestination(North));
}

TEST_F(AgentTest, OffTheMeshItCannotPlanAndBackOnItGoesOn)
{
    ASSERT_TRUE(agent.SetDestination(North));
    // The search for the mesh reaches 2 m with the default height, so 30 m up finds nothing.
    agent.GetTransform().SetPosition({0.0f, 30.0f, -6.0f}); // thrown into the air

    runner.Step();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.GetDesiredVelocity(), Vector3::Zero);
    EXPECT_FALSE(agent.SetDestination(North));
    NavMeshPath path;
    EXPECT_FALSE(agent.CalculatePath(North, path));

    agent.GetTransform().SetPosition(South);
    runner.Step();
    EXPECT_TRUE(agent.IsOnNavMesh());
    // No new destination was accepted in between: the agent resumes the path it kept while off the
    // mesh.
    EXPECT_GT(agent.GetDesiredVelocity().Magnitude(), 0.0f);
}

TEST_F(AgentTest, ACalculatedPathIsOnlyFollowedOnceHandedOver)
{
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath(North, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(agent.HasPath());

    ASSERT_TRUE(agent.SetPath(path));
    EXPECT_EQ(agent.GetDestination(), path.GetCorners().back());
    // Corner 0 lies under the agent, so it already heads for the second.
    EXPECT_EQ(agent.GetSteeringTarget(), path.GetCorners()[1]);

    // A default path is rejected, and handing it over also drops the one being followed.
    EXPECT_FALSE(agent.SetPath(NavMeshPath()));
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(AgentTest, APathPlannedBeforeABakeIsPlannedAgainOnTheNewMesh)
{
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath(North, path));
    Object::Destroy(*runner.GetRuntime().Find("Wall"));
    runner.Step();
    ASSERT_TRUE(Bake());

    // The old path still bends round the missing wall; SetPath finds it out of date and replans
    // before returning.
    ASSERT_TRUE(agent.SetPath(path));

    EXPECT_EQ(agent.GetPath().GetCorners().size(), 2u); // straight across where the wall was
}

struct BadAgentValueCase
{
    const char* name;
    void (*set)(NavMeshAgent&);
    float (*read)(const NavMeshAgent&);
    float expected;
};

// Values that would make the agent walk backwards, never arrive or stand nowhere.
const BadAgentValueCase BadAgentValueCases[] = {
    {"NegativeSpeed", [](NavMeshAgent& a) { a.SetSpeed(-2.0f); },
     [](const NavMeshAgent& a) { return a.GetSpeed(); }, 0.0f},
    {"NaNSpeed", [](NavMeshAgent& a) { a.SetSpeed(NAN); }, [](const NavMeshAgent& a) { return a.GetSpeed(); },
     0.0f},
    {"ZeroRadius", [](NavMeshAgent& a) { a.SetRadius(0.0f); },
     [](const NavMeshAgent& a) { return a.GetRadius(); }, 0.5f},
    {"NegativeHeight", [](NavMeshAgent& a) { a.SetHeight(-1.0f); },
     [](const NavMeshAgent& a) { return a.GetHeight(); }, 2.0f},
    {"NegativeStoppingDistance", [](NavMeshAgent& a) { a.SetStoppingDistance(-1.0f); },
     [](const NavMeshAgent& a) { return a.GetStoppingDistance(); }, 0.0f},
};

class BadAgentValues : public AgentTest, public testing::WithParamInterface<BadAgentValueCase>
{
};

TEST_P(BadAgentValues, AreReplacedWithAMessageAndTheAgentStillPlans)
{
    LogCapture log;
    GetParam().set(agent);

    EXPECT_FLOAT_EQ(GetParam().read(agent), GetParam().expected);
    // The message names the object the agent is on, so the culprit can be found in a scene.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Walker"));
    EXPECT_TRUE(agent.SetDestination(North));
    EXPECT_TRUE(std::isfinite(agent.GetDesiredVelocity().x));
}

INSTANTIATE_TEST_SUITE_P(Values, BadAgentValues, testing::ValuesIn(BadAgentValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall has a gap in the middle (x -1.5..1.5) and the walker plans through it.
class ObstacleTest : public NavigationSceneTest
{
protected:
    // The detours past x = ±12 stay open on the 30 m ground, so blocking the gap lengthens the
    // path instead of cutting it off.
    void SetUp() override
    {
        AddGround();
        AddWall(-12.0f, -1.5f);
        AddWall(1.5f, 12.0f);
        ASSERT_TRUE(Bake());
        ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 6.0f}));
        ASSERT_TRUE(ThroughTheGap());
    }

    bool ThroughTheGap() { return CrossesLineBetween(agent.GetPath().GetCorners(), -1.5f, 1.5f); }

    NavMeshObstacle& AddObstacle(const Vector3& at)
    {
        GameObject& car = runner.GetScene().CreateGameObject("Parked car");
        car.GetTransform().SetPosition(at);
        NavMeshObstacle& obstacle = car.AddComponent<NavMeshObstacle>();
        // At 4 m wide it covers the 3 m gap completely, and at a centre height of 0.75 its 1.5 m
        // height stands on the ground.
        obstacle.SetSize({4.0f, 1.5f, 2.0f});
        return obstacle;
    }

    NavMeshAgent& agent = AddAgent({0.0f, 0.0f, -6.0f});
};

TEST_F(ObstacleTest, AnObstacleInTheGapMakesTheAgentPlanAroundTheWall)
{
    AddObstacle({0.0f, 0.75f, 0.0f});
    runner.Step();

    EXPECT_FALSE(ThroughTheGap());
    EXPECT_EQ(agent.GetPath().GetStatus(), NavMeshPathStatus::PathComplete);
}

struct ObstacleChangeCase
{
    const char* name;
    void (*change)(NavMeshObstacle&);
    bool gapOpen;
};

// An obstacle first blocks the gap; each change must reach the mesh and the agent's plan.
const ObstacleChangeCase ObstacleChangeCases[] = {
    {"DisabledReopensIt", [](NavMeshObstacle& o) { o.SetEnabled(false); }, true},
    {"DestroyedReopensIt", [](NavMeshObstacle& o) { Object::Destroy(o.GetGameObject()); }, true},
    {"CarvingOffReopensIt", [](NavMeshObstacle& o) { o.SetCarving(false); }, true},
    {"MovedAwayReopensIt",
     [](NavMeshObstacle& o) {
         // Now covers x 6 to 10 on the walker's side, clear of the way through the gap.
         o.GetTransform().SetPosition({8.0f, 0.75f, -6.0f});
     },
     true},
    {"TurnedAlongTheWallStaysShut",
     [](NavMeshObstacle& o) {
         // Turned, it is 2 m wide in the 3 m gap and leaves half a metre on each side, too little
         // for the agent to pass.
         o.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
     },
     false},
};

class ObstacleChange : public ObstacleTest, public testing::WithParamInterface<ObstacleChangeCase>
{
};

TEST_P(ObstacleChange, ReachesTheAgentsPlan)
{
    NavMeshObstacle& obstacle = AddObstacle({0.0f, 0.75f, 0.0f});
    runner.Step();
    ASSERT_FALSE(ThroughTheGap());

    GetParam().change(obstacle);
    runner.Step();
    runner.Step();

    EXPECT_EQ(ThroughTheGap(), GetParam().gapOpen);
}

INSTANTIATE_TEST_SUITE_P(Changes, ObstacleChange, testing::ValuesIn(ObstacleChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleTest, AnObstacleMovingIntoTheGapShutsIt)
{
    NavMeshObstacle& obstacle = AddObstacle({8.0f, 0.75f, -6.0f});
    runner.Step();
    ASSERT_TRUE(ThroughTheGap());

    obstacle.GetTransform().SetPosition({0.0f, 0.75f, 0.0f});
    runner.Step();

    EXPECT_FALSE(ThroughTheGap());
}

TEST_F(NavigationSceneTest, PathSamplingFromTheAgentCountsOnlyWhatLiesAhead)
{
    AddGround();
    // Spans the full width of the ground from z = 3 to 5, so a path north has to cross it.
    GameObject& river = AddBox("River", {0.0f, 0.05f, 4.0f}, {30.0f, 0.1f, 2.0f});
    river.AddComponent<NavMeshArea>().SetArea("Water");
    ASSERT_TRUE(Bake());
    NavMeshAgent& agent = AddAgent({0.0f, 0.0f, -6.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 8.0f}));
    // All areas with the Water bit cleared, so the walk stops where the water begins.
    int dry = NavMesh::AllAreas & ~(1 << NavMesh::GetAreaFromName("Water"));

    ASSERT_TRUE(agent.SamplePathPosition(dry, 50.0f, hit));
    EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Water"));
    EXPECT_NEAR(hit.distance, 9.0f, 0.5f); // from z -6 to the bank at z 3

    agent.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    // The step updates where the agent stands; the path is still the old one, and the 4 m already
    // walked no longer count.
    runner.Step();
    ASSERT_TRUE(agent.SamplePathPosition(dry, 50.0f, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 0.5f);
    EXPECT_FALSE(agent.SamplePathPosition(NavMesh::AllAreas, 4.0f, hit)); // all areas: it runs the full 4 m
    EXPECT_NEAR(hit.position.z, 2.0f, 0.3f);
}

TEST_F(NavigationSceneTest, WithoutAMeshAgentsAndQueriesFindNothing)
{
    NavMeshAgent& agent = AddAgent({0.0f, 0.0f, 0.0f});
    runner.Step();
    NavMeshPath path;

    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(NavMesh::CalculatePath({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathInvalid);
}
TEST_F(NavigationSceneTest, ASceneDocumentSetsUpEveryNavigationComponent)
{
    LogCapture log;
    JsonReadResult document = JsonReader::Read(R"({"objects": [
        {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "tileSize": 32}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Pond", "position": [6, 0.05, 6], "components": [
            {"type": "BoxCollider", "size": [6, 0.1, 6]}, {"type": "NavMeshArea", "area": "Water"}]},
        {"name": "Barrier", "position": [-6, 0.5, 0], "components": [
            {"type": "NavMeshObstacle", "size": [2, 1, 2], "center": [0, 0, 3]}]},
        {"name": "Walker", "position": [0, 0, -6], "components": [
            {"type": "NavMeshAgent", "radius": 0.3, "speed": 2, "areaMask": 7}]}]})");
    ASSERT_TRUE(document.IsOk());
    runner.GetRuntime().GetService<SceneManager>().LoadSceneFromDocument("Yard", document.value);
    runner.Step();
    runner.Step();

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(NavMeshSystem::Current().GetWorld().GetSettings().agentRadius, 0.3f);
    ASSERT_TRUE(NavMesh::SamplePosition({6.0f, 0.1f, 6.0f}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Water);
    // The obstacle's centre offset counts: z 0 + 3 gives a carved square from x -7 to -5 and z 2
    // to 4, and the probe at its middle is 1 m from the nearest edge.
    EXPECT_FALSE(NavMesh::SamplePosition({-6.0f, 0.0f, 3.0f}, hit, 0.5f, NavMesh::AllAreas)); // carved
    NavMeshAgent& agent = *runner.GetRuntime().Find("Walker")->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.1f, 6.0f})); // its mask leaves out Water
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 8.0f}));
    // The speed of 2 comes from the document, not the default 3.5.
    EXPECT_NEAR(agent.GetDesiredVelocity().Magnitude(), 2.0f, 1e-3f);
}
} // namespace
