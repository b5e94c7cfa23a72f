/*
 * Runs the combat controller in a headless scene, where its choices can be read after an exact
 * number of physics steps. The base fixture builds faction relations, a baked yard and an inactive
 * template NPC; a test takes a pooled copy, switches it to the smart controller, lists enemies by
 * hand and steps time. Physics steps drive the slow decisions, while frame steps turn the last
 * decision into a move request. Derived fixtures add a sight sphere or a scripted gun to the
 * template, which has to happen before the first copy is taken. Parameterised tables hold the
 * variants of target choice, temperament, obstacle avoidance and cars in sight.
 */
#include "game/population/SmartHumanoidController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/NPCSensor.h"
#include "game/population/DriverStatus.h"
#include "game/population/SmartHumanoidWeaponController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/WeaponForSmartHumanoidNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/RangedWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A quiet controller that does nothing: the NPC's calm state.
class QuietController : public BaseControllerNPC
{
};

// A gangster on a meshed 60 m yard whose quiet controller is a blank one and whose smart one has a
// navigation agent; civilians are its enemies, other gangsters its friends.
class SmartHumanoidControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The relations are filled while the object is inactive, so they are in place by the time
        // it is switched on. Without the hostile pair, civilians would not be the gang's enemies
        // here.
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        factionsObject.SetActive(false);
        FactionsManager& factions = factionsObject.AddComponent<FactionsManager>();
        factions.NpcRelationsList = {{Faction::Gang, Faction::Civilian, Relations::Hostile},
                                     {Faction::Gang, Faction::Gang, Relations::Friendly}};
        factionsObject.SetActive(true);

        GameObject& ground = runner.GetScene().CreateGameObject("Ground");
        // The box is 1 m thick and centred at -0.5, so its top lies at y = 0; the yard ends 30 m
        // from the origin on each side. Heights and edge positions in the tests rest on this.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
        NavMeshBuildSettings settings;
        // Baking reads the scene, so the ground must already have its collider. A failed bake ends
        // SetUp at once, as no path could be planned without the mesh.
        ASSERT_TRUE(NavMeshSystem::Current().BakeFromScene(settings));

        walker.SetActive(false); // stands in for a template
        status.Faction = Faction::Gang;
        // With 100 as the maximum, a health value in the tests reads directly as a percentage.
        status.Health->Setup(100, 100);
        npc.StatusNpc = &status;
        npc.SpecificNpcLinks = &links;
        npc.QuietControllerType = NPCControllerType::Simple;
        GameObject& smartObject = runner.GetScene().CreateGameObject("Fight");
        smartObject.SetActive(false);
        SmartHumanoidController& smart = smartObject.AddComponent<SmartHumanoidController>();
        smart.NavMeshAgent = &smartObject.AddComponent<NavMeshAgent>();
        GameObject& quietObject = runner.GetScene().CreateGameObject("Quiet");
        quietObject.SetActive(false);
        // The order matters to the tests: index 1 is the smart controller, and they reach the
        // template's copy of it as Controllers[1].
        npc.Controllers = {{NPCControllerType::Simple, &quietObject.AddComponent<QuietController>()},
                           {NPCControllerType::Smart, &smart}};
    }

    // Hands out a pooled copy that is already in combat. The template's settings, such as its
    // temperament and weapons, must be set before this call, because the controller takes them
    // over when it is initialised; health is changed on the copy afterwards.
    BaseNPC& Take(const Vector3& at = Vector3::Zero)
    {
        BaseNPC& taken = *pools.GetFromPool(walker, at, Quaternion::Identity).GetComponent<BaseNPC>();
        taken.ChangeController(NPCControllerType::Smart);
        return taken;
    }

    // Valid only while the NPC is on its smart controller: on the quiet one the cast gives null,
    // and the dereference would be undefined.
    static SmartHumanoidController& Smart(const BaseNPC& taken)
    {
        return *dynamic_cast<SmartHumanoidController*>(taken.CurrentController());
    }

    // Makes a bare target without a collider or body, so a trigger cannot notice it and tests have
    // to list it themselves. The default faction is hostile to the gangster; passing Gang makes a
    // friend.
    HitEntity& Enemy(const Vector3& at, Faction faction = Faction::Civilian)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Enemy" + std::to_string(++enemies));
        object.GetTransform().SetPosition(at);
        HitEntity& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        return entity;
    }

    // The slow tick runs at once on the first step and every 0.5 s after.
    void Ticks(int count) { runner.StepPhysics(1 + (count - 1) * 25); }

    // Members are initialised in the order declared, and the objects below are created in this
    // runner's scene, so it has to come first.
    HeadlessRunner runner;
    // The process id gives test processes running side by side different store names.
    TestProfileStore store{"smart-controller-" + std::to_string(::getpid())};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    // The template: its components are set up here and in SetUp, while the tests act on copies
    // taken from the pool.
    GameObject& walker = runner.GetScene().CreateGameObject("Gangster");
    BaseNPC& npc = walker.AddComponent<BaseNPC>();
    BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
    SpecificNPCLinks& links = walker.AddComponent<SpecificNPCLinks>();
    int enemies = 0;
};

// Each case lists targets as (list, distance along x); the expected winner by its index.
struct TargetCase
{
    const char* name;
    std::vector<std::pair<char, float>> targets; // 'p'ersonal, 's'ight, 'x' secondary
    int expected;
    int deadIndex = -1;     // killed before the search
    int inactiveIndex = -1; // switched off before the search
};

// Each row sets a nearer wrong answer against the right one. In the dead-entry row the sight
// targets stand at 9, 2 and 3 m; with the one at 2 m killed, the answer is index 2 at 3 m, not the
// first entry at 9 m. The inactive row passes -1 for deadIndex to reach the last field.
const TargetCase TargetCases[] = {
    {"PersonalBeatsANearerSight", {{'s', 2}, {'p', 20}}, 1},
    {"SightBeatsANearerSecondary", {{'x', 2}, {'s', 20}}, 1},
    {"NearestWithinAList", {{'s', 9}, {'s', 4}, {'s', 12}}, 1},
    {"ATieGoesToTheLaterEntry", {{'s', 5}, {'s', 5}}, 1},
    {"ADeadEntryDoesNotHideTheNext", {{'s', 9}, {'s', 2}, {'s', 3}}, 2, 1},
    {"AnInactiveEntryDoesNotHideTheNext", {{'s', 9}, {'s', 2}, {'s', 3}}, 2, -1, 1},
    {"AnEmptyPersonalListFallsToSight", {{'x', 1}, {'s', 30}}, 1, -1, -1},
};

class SmartTargetSearch : public SmartHumanoidControllerTest, public testing::WithParamInterface<TargetCase>
{
};

TEST_P(SmartTargetSearch, ChoosesByListThenDistance)
{
    BaseNPC& taken = Take();
    SmartHumanoidController& smart = Smart(taken);
    std::vector<HitEntity*> made;
    // Targets are made and listed in the row's order, so an index in the row is also an index in
    // made, and the later of two equal distances is the later entry in its list.
    for (const auto& [list, distance] : GetParam().targets)
    {
        HitEntity& target = Enemy({distance, 0, 0});
        made.push_back(&target);
        if (list == 'p')
            smart.AddPersonalTarget(&target);
        else
            smart.AddTarget(&target, list == 'x');
    }
    // Death and switching off come after the listing. The search thus meets an entry that was good
    // when added and has to pass over it.
    if (GetParam().deadIndex >= 0)
        made[GetParam().deadIndex]->Dead = true;
    if (GetParam().inactiveIndex >= 0)
        made[GetParam().inactiveIndex]->GetGameObject().SetActive(false);

    // The search writes its result's squared distance here. The starting zero is no upper limit:
    // targets 20 and 30 m away are still found.
    float range = 0.0f;
    EXPECT_EQ(smart.FindNearesEnemyTarget(range), made[GetParam().expected]);
}

// The row's name becomes part of the test's name, so it must be unique within its table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, SmartTargetSearch, testing::ValuesIn(TargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartHumanoidControllerTest, APooledTargetTakenAgainIsDroppedAndFriendsNeverListed)
{
    SmartHumanoidController& smart = Smart(Take());
    HitEntity& reused = Enemy({3, 0, 0});
    HitEntity& friendly = Enemy({1, 0, 0}, Faction::Gang);
    HitEntity& farther = Enemy({10, 0, 0});
    smart.AddTarget(&reused, false);
    smart.AddTarget(&friendly, false);
    smart.AddTarget(&farther, false);
    // The entity is alive and active again when the search runs, so neither of those checks can
    // reject it. What gives it away is the activation serial, which no longer matches the one
    // stored at listing time.
    reused.GetGameObject().SetActive(false); // back in its pool, then out for somebody else
    reused.GetGameObject().SetActive(true);

    float range = 0.0f;
    EXPECT_EQ(smart.FindNearesEnemyTarget(range), &farther);
    // Counted after the search, so this also shows that a stale entry leaves the list instead of
    // merely being skipped.
    ASSERT_EQ(smart.GetTargets().size(), 1u) << "the re-taken copy and the friend are gone";
    // The range is in square metres: the NPC stands at the origin and the target at 10 m, so 10 ×
    // 10 = 100.
    EXPECT_FLOAT_EQ(range, 100.0f);
}

TEST_F(SmartHumanoidControllerTest, CallsBeforeInitAndAfterDeInitChangeNothing)
{
    // This is the template's own controller, which no NPC has initialised, so each call below has
    // to return without touching its lists or the countdown.
    SmartHumanoidController& loose = *npc.Controllers[1].Controller->As<SmartHumanoidController>();
    HitEntity& enemy = Enemy({3, 0, 0});
    loose.AddPersonalTarget(&enemy);
    loose.AddTarget(&enemy, true);
    loose.RemoveTarget(&enemy, false);
    loose.InitBackToDummyLogic();
    EXPECT_TRUE(loose.GetPersonalTargets().empty());
    EXPECT_TRUE(loose.GetSecondaryTargets().empty());
    EXPECT_FALSE(loose.IsBackToDummyLogic());
}

TEST_F(SmartHumanoidControllerTest, RemovingKeepsFleeingTargetsAndSecondaryAlwaysGoes)
{
    SmartHumanoidController& smart = Smart(Take());
    HitEntity& seen = Enemy({3, 0, 0});
    HitEntity& car = Enemy({5, 0, 0});
    // A personal target enters the sight list as well, which is why one call is enough to test
    // both lists below.
    smart.AddPersonalTarget(&seen);
    smart.AddTarget(&car, true);

    smart.RemoveTarget(&car, true);
    // No tick has run, so the NPC is not fleeing, and the target is not the player: neither
    // exception applies and it leaves the sight list. The personal list is left as it was.
    smart.RemoveTarget(&seen, true);
    EXPECT_TRUE(smart.GetSecondaryTargets().empty());
    EXPECT_TRUE(smart.GetTargets().empty());
    EXPECT_EQ(smart.GetPersonalTargets().size(), 1u) << "an attacker is remembered out of sight";
}

struct TemperamentCase
{
    const char* name;
    ActionType type;
    float health;
    ActionState expected;
};

// The rows at 30 and 31 bracket the neutral threshold of 0.3: a share of exactly 0.30 still flees
// and 0.31 fights. The other two types decide without regard to that limit, one fleeing at full
// health and one fighting at 10.
const TemperamentCase TemperamentCases[] = {
    {"NeutralAt30PercentFlees", ActionType::Neutral, 30, ActionState::RunOut},
    {"NeutralAt31PercentFights", ActionType::Neutral, 31, ActionState::Enemy},
    {"CowardAlwaysFlees", ActionType::Coward, 100, ActionState::RunOut},
    {"AgressiveFightsAt10Percent", ActionType::Agressive, 10, ActionState::Enemy},
};

class SmartTemperament : public SmartHumanoidControllerTest,
                         public testing::WithParamInterface<TemperamentCase>
{
};

TEST_P(SmartTemperament, DecidesToFightOrFleeByHealth)
{
    // Set on the template before Take, since the controller reads its temperament when it is
    // initialised.
    links.SmartActionType = GetParam().type;
    BaseNPC& taken = Take();
    // Health is lowered on the taken copy, whose own status the controller consults; changing the
    // template now would be too late.
    taken.StatusNpc->Health->Current = GetParam().health;
    SmartHumanoidController& smart = Smart(taken);
    smart.AddTarget(&Enemy({8, 0, 0}), false);

    Ticks(1);

    EXPECT_EQ(smart.GetActionState(), GetParam().expected);
    // Holds for both outcomes: the one who flees runs away, and the one who fights has to close in
    // from 8 m, beyond his unarmed reach of 3.4 m.
    EXPECT_TRUE(smart.IsMovingToDestination());
}

INSTANTIATE_TEST_SUITE_P(Types, SmartTemperament, testing::ValuesIn(TemperamentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartHumanoidControllerTest, ChasesAGroundedEnemyButNotOneHighInTheAirBeyondReach)
{
    links.SmartActionType = ActionType::Agressive;
    SmartHumanoidController& smart = Smart(Take());
    HitEntity& enemy = Enemy({12, 0, 0});
    smart.AddTarget(&enemy, false);

    // One physics step is enough for the first decision, because the slow tick runs at once.
    Ticks(1);
    EXPECT_EQ(smart.GetActionState(), ActionState::Enemy);
    EXPECT_TRUE(smart.IsMovingToDestination());
    EXPECT_FLOAT_EQ(smart.GetMoveSpeed(), smart.RunSpeed);
    EXPECT_FALSE(smart.IsAttackingEnemy()) << "12 m is beyond the 3.4 m reach";

    enemy.GetTransform().SetPosition({12, 10, 0}); // 10 m over the yard, beyond the reach
    // Two ticks are 1 + 25 = 26 physics steps, a little over half a second, so at least one
    // decision is made with the enemy in his new place.
    Ticks(2);
    EXPECT_FALSE(smart.IsMovingToDestination());
    // The stored position is the ground point below the enemy: he hangs at y = 10, yet the value
    // is the yard's surface at 0.
    EXPECT_NEAR(smart.GetEnemyTargetPosition().y, 0.0f, 0.01f) << "its ground point is the yard";
}

TEST_F(SmartHumanoidControllerTest, AnEnemyOverAGapIsAimedAtWhereHeIsNotAtTheOrigin)
{
    links.SmartActionType = ActionType::Agressive;
    SmartHumanoidController& smart = Smart(Take({20, 0, 20}));
    // The yard ends at x = 30, so a probe down from x = 45 meets nothing and the enemy's own point
    // has to be used.
    HitEntity& enemy = Enemy({45, 3, 20}); // past the yard's edge: nothing below him
    smart.AddTarget(&enemy, false);

    Ticks(1);
    // A failed probe that returned the zero vector would give 0 here. The enemy's real position
    // gives 45² + 3² + 20² = 2434, far above the limit.
    EXPECT_GT(smart.GetEnemyTargetPosition().SqrMagnitude(), 100.0f);
    EXPECT_FLOAT_EQ(smart.GetEnemyTargetPosition().x, 45.0f);
}

TEST_F(SmartHumanoidControllerTest, AttacksWithinReachOnceOnTheLastCorner)
{
    links.SmartActionType = ActionType::Agressive;
    SmartHumanoidController& smart = Smart(Take());
    // At 1.2 m the enemy is well inside the unarmed reach of 3.4 m, so the NPC has no more way to
    // go and can strike at once.
    smart.AddTarget(&Enemy({1.2f, 0, 0}), false);

    Ticks(1);
    EXPECT_TRUE(smart.IsAttackingEnemy());
    EXPECT_FALSE(smart.IsMovingToDestination()) << "within reach and on the last corner it stands";
}

TEST_F(SmartHumanoidControllerTest, AHitPutsOffTheReturnToQuietAndItsAttackerKeepsItFighting)
{
    links.SmartActionType = ActionType::Agressive;
    BaseNPC& taken = Take();
    SmartHumanoidController& smart = Smart(taken);
    Random seeded(7);
    // A fixed seed makes the controller's random draws the same in each run.
    smart.SetRandom(seeded);
    smart.InitBackToDummyLogic();
    ASSERT_TRUE(smart.IsBackToDummyLogic());

    // The countdown loses one physics step per tick: 0.5 s of it takes 25 ticks.
    Ticks(20);
    // Twenty ticks at 0.02 s each take 0.4 s from the 0.5 s countdown. Five more would spend it,
    // so the hit comes just in time.
    EXPECT_NEAR(smart.GetBackToTargetSearching(), 0.1f, 0.001f);
    // The attacker stands 40 m away and was not listed by the test: the hit itself must both
    // restore the countdown and make him a target.
    taken.StatusNpc->OnHit(DamageType::Instant, &Enemy({40, 0, 0}), 1.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(smart.GetBackToTargetSearching(), 0.5f) << "a hit puts it off";
    // He is the sole entry in sight, so index 0 is his. With fromSightLine false he leaves the
    // sight list, and just the personal entry can keep the fight going.
    smart.RemoveTarget(smart.GetTargets()[0].Get(), false);
    // The attacker stays personal: the NPC keeps fighting him.
    Ticks(40);
    // Forty ticks would take 0.8 s from the countdown, more than the 0.5 s it holds. It still
    // stands at 0.5 because each tick that finds a target restores it.
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::Smart);
    EXPECT_FLOAT_EQ(smart.GetBackToTargetSearching(), 0.5f);
}

TEST_F(SmartHumanoidControllerTest, WithNobodyAroundItWandersThreeSecondsThenGoesQuiet)
{
    BaseNPC& taken = Take();
    SmartHumanoidController& smart = Smart(taken);
    smart.InitBackToDummyLogic();

    // Twenty-five ticks spend 25 × 0.02 = 0.5 s; one more makes sure that rounding has not left a
    // tiny remainder.
    Ticks(26); // the countdown is spent
    EXPECT_LE(smart.GetBackToTargetSearching(), 0.0f);
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::Smart);
    // Six slow periods of 25 steps make 3 s, the wandering time, and the extra step carries the
    // clock past the limit.
    runner.StepPhysics(25 * 6 + 1); // 3 s of wandering
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::Simple);
    // The reference can still be read because changing controller puts the copy back in its pool
    // and does not destroy it.
    EXPECT_FALSE(smart.IsInited()) << "the copy lies in its pool";
}

// The alarm, the quiet controller's hit and the traffic manager may all arm the same copy.
TEST_F(SmartHumanoidControllerTest, ArmingTheReturnToQuietTwiceArmsItOnceAndNoListenerOutlivesIt)
{
    BaseNPC& taken = Take();
    SmartHumanoidController& smart = Smart(taken);
    smart.InitBackToDummyLogic();
    Ticks(10);
    smart.InitBackToDummyLogic();
    // Ten ticks took 0.2 s from 0.5. A second arming that started over would show 0.5 here, not
    // 0.3.
    EXPECT_NEAR(smart.GetBackToTargetSearching(), 0.3f, 0.001f) << "the second call winds nothing back";

    taken.ChangeController(NPCControllerType::Simple);
    ASSERT_FALSE(smart.IsInited());
    // If the hit listener were still subscribed, this hit would lift the countdown back to 0.5 as
    // it does in combat. A null disturber keeps the attacker out of the matter.
    taken.StatusNpc->OnHit(DamageType::Instant, nullptr, 1.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(smart.GetBackToTargetSearching(), 0.0f) << "the pooled copy hears no hit of its last NPC";
}

TEST_F(SmartHumanoidControllerTest, ACopyTakenByAnotherNpcAttacksNoEnemyOfTheFirst)
{
    BaseNPC& first = Take();
    HitEntity& enemy = Enemy({4, 0, 0});
    Smart(first).AddPersonalTarget(&enemy);
    SmartHumanoidController* copy = &Smart(first);
    // Leaving combat returns the controller to the pool while the NPC itself stays out, so the
    // next one taken is a different NPC that gets the same controller.
    first.ChangeController(NPCControllerType::Simple);

    BaseNPC& second = Take({10, 0, 10});
    ASSERT_EQ(&Smart(second), copy) << "the pool hands out the same copy";
    // The enemy is still alive, active and hostile, so an entry left over from the first NPC would
    // be chosen at this tick.
    Ticks(1);
    EXPECT_EQ(copy->GetEnemyTarget(), nullptr);
    EXPECT_TRUE(copy->GetPersonalTargets().empty());
}
} // namespace

namespace
{
// Covers the step from decision to motion: a physics tick chooses the path, then frame updates
// write the request that the animation controller would receive.
TEST_F(SmartHumanoidControllerTest, EachFrameTheDecisionBecomesOneMoveRequest)
{
    links.SmartActionType = ActionType::Agressive;
    SmartHumanoidController& smart = Smart(Take());
    smart.AddTarget(&Enemy({12, 0, 0}), false);
    Ticks(1);
    for (int frame = 0; frame < 5; ++frame)
        runner.Step(1, 0.02f);

    const auto& input = smart.GetInput();
    // CamMove is the direction in world space scaled by the chosen speed, so its length is the run
    // speed at once, without easing.
    EXPECT_NEAR(input.CamMove.Magnitude(), smart.RunSpeed, 1e-3f);
    EXPECT_GT(input.CamMove.x, 0.9f) << "along the path toward the enemy";
    // InputMove.y is the smoothed forward input. After five frames it has left zero but not yet
    // reached the run speed, which shows that the smoothing is at work.
    EXPECT_GT(input.InputMove.y, 0.0f) << "the forward input eases up toward the run";
    EXPECT_LT(input.InputMove.y, smart.RunSpeed);
    // The look point is the enemy's ground height, 0 here, plus the 1.4 m offset, so he looks at
    // the body and not at the feet.
    EXPECT_FLOAT_EQ(input.LookPos.y, SmartHumanoidController::TargetHeightOffset);
    EXPECT_EQ(input.AttackState.MeleeAttackState, MeleeAttackState::None) << "unarmed, nothing to play";
}
} // namespace

namespace
{
// The controller's 20 m sight sphere, a trigger with a kinematic body of its own.
class SmartSightTest : public SmartHumanoidControllerTest
{
protected:
    // The base setup runs first because it creates the controller that carries the sphere. The
    // sphere is attached to the template, so copies taken later have one too.
    void SetUp() override
    {
        SmartHumanoidControllerTest::SetUp();
        SmartHumanoidController& smart = *npc.Controllers[1].Controller->As<SmartHumanoidController>();
        GameObject& sight = runner.GetScene().CreateGameObject("Sight");
        sight.GetTransform().SetParent(&smart.GetTransform(), false);
        sight.AddComponent<SphereCollider>().SetRadius(20.0f);
        sight.GetComponent<SphereCollider>()->SetTrigger(true);
        sight.AddComponent<Rigidbody>().SetKinematic(true);
        sight.AddComponent<NPCSensor>().SmartNpcController = &smart;
    }

    // Makes someone the sight trigger can notice: unlike Enemy, this one has a collider and a
    // kinematic body. The box is 1.8 m tall, so y = 0.9 puts its feet on the yard.
    template <typename T> T& Walker(const char* name, const Vector3& at)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        object.AddComponent<Rigidbody>().SetKinematic(true);
        T& entity = object.AddComponent<T>();
        entity.Faction = Faction::Civilian;
        return entity;
    }
};

TEST_F(SmartSightTest, WhoeverComesIntoSightIsATargetAndOnlyThePlayerStaysWhenHeLeaves)
{
    SmartHumanoidController& smart = Smart(Take());
    HitEntity& stranger = Walker<HitEntity>("Stranger", {8, 0.9f, 0});
    Player& hero = Walker<Player>("Hero", {0, 0.9f, 8});
    hero.Faction = Faction::Player;
    // Entering and leaving are reported by the physics, so the lists change only once steps have
    // run after the placement.
    runner.StepPhysics(2);
    ASSERT_EQ(smart.GetTargets().size(), 2u);

    // Both move from 8 m to 50 m, well out of the 20 m sphere, so the same event reaches the
    // controller for each and the difference lies in who they are.
    stranger.GetTransform().SetPosition({50, 0.9f, 0});
    hero.GetTransform().SetPosition({0, 0.9f, 50});
    runner.StepPhysics(2);
    ASSERT_EQ(smart.GetTargets().size(), 1u);
    EXPECT_EQ(smart.GetTargets()[0].Get(), &hero) << "the player is never forgotten by leaving the sight";
}
} // namespace

namespace
{
// The avoidance of a gangster facing +x (his right is −z) that runs its path to an enemy 12 m along
// +x, with his body sensors reporting for one frame.
struct AvoidCase
{
    const char* name;
    bool front, right, left;
    Vector3 expected; // the way he runs
};

// A turn is 45 degrees off the path: forward (1, 0, 0) plus right (0, 0, -1), normalised, is about
// (0.71, 0, -0.71). Right is the default, and left is taken only when the right side is blocked
// and the left is free. Without a blocked front the side sensors change nothing.
const AvoidCase AvoidCases[] = {
    {"FrontAloneVeersRight", true, false, false, Vector3(1, 0, -1).Normalized()},
    {"FrontAndLeftVeerRight", true, false, true, Vector3(1, 0, -1).Normalized()},
    {"FrontAndRightVeerLeft", true, true, false, Vector3(1, 0, 1).Normalized()},
    {"AllThreeVeerRight", true, true, true, Vector3(1, 0, -1).Normalized()},
    {"SidesAloneKeepTheWay", false, true, true, Vector3(1, 0, 0)},
};

class SmartAvoidance : public SmartHumanoidControllerTest, public testing::WithParamInterface<AvoidCase>
{
};

TEST_P(SmartAvoidance, ABlockedFrontTurnsTheRunAsideAndTheTurnIsHeldOneSecond)
{
    links.SmartActionType = ActionType::Agressive;
    BaseNPC& taken = Take();
    // Turning 90 degrees about the vertical axis makes him face +x, towards the enemy, which puts
    // his right on the -z side as the table expects.
    taken.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    SmartHumanoidController& smart = Smart(taken);
    smart.AddTarget(&Enemy({12, 0, 0}), false);
    Ticks(1);
    // Both conditions guard the case: the avoidance is tested on a run along the path, not on an
    // NPC that stands and attacks.
    ASSERT_TRUE(smart.IsMovingToDestination());
    ASSERT_FALSE(smart.IsAttackingEnemy());

    const AvoidCase& row = GetParam();
    if (row.front)
        smart.UpdateSensorInfo(HumanoidSensorType::Front);
    if (row.right)
        smart.UpdateSensorInfo(HumanoidSensorType::Right);
    if (row.left)
        smart.UpdateSensorInfo(HumanoidSensorType::Left);
    // A sensor report counts for a single frame, so the reports are made just before this step,
    // and it alone sees them.
    runner.Step(1, 0.02f);
    EXPECT_NEAR(Vector3::Distance(smart.GetInput().CamMove.Normalized(), row.expected), 0.0f, 1e-3f);

    // Forty frames of 0.02 s bring the time since the reports to about 0.8 s, inside the
    // one-second hold, so the direction must come from the stored turn.
    runner.Step(40, 0.02f); // the sensors are quiet now
    EXPECT_NEAR(Vector3::Distance(smart.GetInput().CamMove.Normalized(), row.expected), 0.0f, 1e-3f)
        << "held for a second";
    // Fifteen more frames bring it to about 1.1 s. The hold has run out and the direction is the
    // path's again.
    runner.Step(15, 0.02f);
    EXPECT_NEAR(Vector3::Distance(smart.GetInput().CamMove.Normalized(), Vector3(1, 0, 0)), 0.0f, 1e-3f)
        << "then back on the path";
}

INSTANTIATE_TEST_SUITE_P(Sensors, SmartAvoidance, testing::ValuesIn(AvoidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gun whose state the test sets: ready to fire, or a friend in its line of fire.
class ScriptedGun : public RangedWeapon
{
public:
    using RangedWeapon::Attack;
    // Firing does nothing, so the enemy stays alive however long he is shot at. The using
    // declaration keeps the base's other overloads visible, which an override of this one would
    // hide.
    void Attack(HitEntity*, HitEntity*) override {}
    ::RangedAttackState GetRangedAttackState() override { return state; }
    // A constant count above zero means the gun never runs dry during a test, so ammunition gives
    // no reason to change weapon.
    int AmmoCount() const override { return 12; }
    ::RangedAttackState state = RangedAttackState::Shoot;
};

// The gangster armed with that gun alone, shooting at an enemy 8 m ahead and 2 m up.
class SmartGunmanTest : public SmartHumanoidControllerTest
{
protected:
    // Arms the template with the scripted gun and no melee weapon, so the weapon in hand is known.
    // The base setup must come first, as it creates the controller that the hands are attached to.
    void SetUp() override
    {
        SmartHumanoidControllerTest::SetUp();
        links.SmartActionType = ActionType::Agressive;
        status.SetNPCShootVectorOffset({0, 1.3f, 0});
        GameObject& set = runner.GetScene().CreateGameObject("GunSet");
        set.SetActive(false);
        set.AddComponent<WeaponForSmartHumanoidNPC>();
        GameObject& gunObject = runner.GetScene().CreateGameObject("Gun");
        gunObject.GetTransform().SetParent(&set.GetTransform(), false);
        gunObject.AddComponent<ScriptedGun>().Archetype = WeaponArchetype::Ranged;
        links.UsingWeapons = &set;
        SmartHumanoidController& smart = *npc.Controllers[1].Controller->As<SmartHumanoidController>();
        GameObject& hands = runner.GetScene().CreateGameObject("Hands");
        hands.GetTransform().SetParent(&smart.GetTransform(), false);
        smart.WeaponController = &hands.AddComponent<SmartHumanoidWeaponController>();
    }

    // Taken at the point, shooting at its enemy once it has decided: a copy back from the pool keeps
    // its own tick's phase, so half a second is waited.
    SmartHumanoidController& Gunman(const Vector3& at, Random& random, ::RangedAttackState gunState)
    {
        SmartHumanoidController& smart = Smart(Take(at));
        smart.SetRandom(random);
        // The state is set before the enemy is listed, so the first attack already sees it. The
        // cast to a reference throws if the weapon in hand is not the scripted gun.
        dynamic_cast<ScriptedGun&>(*smart.WeaponController->CurrentWeapon()).state = gunState;
        // The squared distance is 8² + 2² = 68, within the 15 m shooting range (225) but far
        // beyond the unarmed reach, so an attack here has to be one with the gun.
        enemy = &Enemy(at + Vector3(8, 2, 0));
        smart.AddTarget(enemy, false);
        Ticks(2);
        return smart;
    }

    // Two generators with the same seed give the same sequence. Each place uses a fresh one, so a
    // difference between the two strafes could come from the place alone.
    Random first{3};
    Random second{3};
    HitEntity* enemy = nullptr;
};

// Wherever he stands, a friend in his line of fire sends him one step aside in his own axes, to the
// side drawn for that strafe.
TEST_F(SmartGunmanTest, AFriendInTheLineOfFireSendsHimSidewaysTheSameWayWhereverHeStands)
{
    std::vector<Vector3> steps;
    // The second place lies far outside the 60 m yard. A step worked out from world coordinates
    // instead of his own axes would be likely to differ there.
    for (auto [at, random] : {std::pair<Vector3, Random*>{Vector3(0, 0, 0), &first},
                              std::pair<Vector3, Random*>{Vector3(400, 0, -300), &second}})
    {
        SmartHumanoidController& smart = Gunman(at, *random, RangedAttackState::ShootInFriendly);
        ASSERT_TRUE(smart.IsAttackingEnemy()) << at.x;
        runner.Step(1, 0.02f);
        const Vector3 step = smart.GetInput().InputMove;
        EXPECT_FLOAT_EQ(std::abs(step.x), 1.0f) << at.x;
        EXPECT_FLOAT_EQ(step.z, 0.0f) << at.x;
        // Thirty frames last 0.6 s, less than the one-second strafe, so the side drawn at its
        // start must hold in all of them.
        for (int frame = 0; frame < 30; ++frame)
        {
            runner.Step(1, 0.02f);
            ASSERT_EQ(smart.GetInput().InputMove.x, step.x) << "one side for the whole strafe, frame " << frame;
        }
        // The forward input is smoothed and fades instead of dropping to zero, so it is checked
        // after the frames have passed and against a small limit.
        EXPECT_LT(smart.GetInput().InputMove.y, 0.05f) << "no step forward while strafing";
        steps.push_back(step);
        // Frees the controller for the next round. This comes last, since the input is read from
        // the controller while it still serves this NPC.
        smart.CurrentControlledNpc()->ChangeController(NPCControllerType::Simple);
    }
    EXPECT_EQ(steps[0].x, steps[1].x) << "the same draw steps the same way anywhere in the city";
}

TEST_F(SmartGunmanTest, TheAimIsHeldTwoSecondsAfterTheGunStopsAskingForIt)
{
    SmartHumanoidController& smart = Gunman(Vector3::Zero, first, RangedAttackState::Shoot);
    runner.Step(3, 0.02f);
    ASSERT_TRUE(smart.GetInput().AttackState.Aim);

    enemy->GetGameObject().SetActive(false); // gone: the next tick finds nobody to shoot
    // Losing the enemy is noticed at a slow tick, at most half a second away; 30 frames are 0.6 s
    // and so cover one. The loop stops as soon as the attack ends, to date that moment closely.
    for (int frame = 0; frame < 30 && smart.IsAttackingEnemy(); ++frame)
        runner.Step(1, 0.02f);
    ASSERT_FALSE(smart.IsAttackingEnemy());
    const float stopped = Time::CurrentTime();
    // The check ends at 1.9 s, leaving a margin before the two-second limit, because the moment
    // the attack ended is known to the nearest frame.
    while (Time::CurrentTime() < stopped + 1.9f)
    {
        runner.Step(1, 0.02f);
        ASSERT_TRUE(smart.GetInput().AttackState.Aim) << Time::CurrentTime() - stopped << " s after";
    }
    // Ten frames add 0.2 s to the 1.9 s or slightly more already passed, which takes the clock
    // beyond the two-second hold.
    runner.Step(10, 0.02f);
    EXPECT_FALSE(smart.GetInput().AttackState.Aim) << "after two seconds he lowers the gun";
}
} // namespace

namespace
{
// A car 6 m ahead of the sight sphere, its driver on the seat.
struct VehicleSightCase
{
    const char* name;
    bool armoured;
    bool vehiclesAsTargets;
    // Expected membership, in order: the driver among the secondary targets, the vehicle among
    // those in sight, and the vehicle among the secondary ones.
    bool driverSecondary, vehiclePrimary, vehicleSecondary;
};

// The two flags act independently. Armour moves the car into the primary list and keeps its driver
// off the secondary one; VehiclesAsTargets adds the car to the secondary list. With both set, the
// car is therefore in two lists at once.
const VehicleSightCase VehicleSightCases[] = {
    {"AVulnerableDriverIsASecondaryTarget", false, false, true, false, false},
    {"AnArmouredVehicleIsAPrimaryTarget", true, false, false, true, false},
    {"VehiclesAsTargetsListTheVehicleToo", false, true, true, false, true},
    {"AnArmouredVehicleAsTargetIsListedTwice", true, true, false, true, true},
};

class SmartVehicleSight : public SmartSightTest, public testing::WithParamInterface<VehicleSightCase>
{
};

bool Lists(const SmartHumanoidController::TargetList& list, const HitEntity* target)
{
    return std::any_of(list.begin(), list.end(), [target](const auto& entry) { return entry.Get() == target; });
}

TEST_P(SmartVehicleSight, ACarInSightListsItsDriverOrItsArmour)
{
    const VehicleSightCase& row = GetParam();
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    // The car is put together while inactive, so the sight meets it complete, with its driver
    // seated and its armour flags set.
    car.SetActive(false);
    car.GetTransform().SetPosition({6, 0.9f, 0});
    car.AddComponent<Rigidbody>().SetKinematic(true);
    DrivableVehicle& vehicle = car.AddComponent<DrivableVehicle>();
    GameObject& source = runner.GetScene().CreateGameObject("Source");
    source.GetTransform().SetParent(&car.GetTransform(), false);
    // The collider sits on a child of its own, apart from the armour and the driver, so the sensor
    // has to get from what it touched to the vehicle and from there to its occupants.
    source.AddComponent<BoxCollider>().SetSize({2, 1.5f, 4});
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    body.GetTransform().SetParent(&car.GetTransform(), false);
    VehicleStatus& armour = body.AddComponent<VehicleStatus>();
    armour.IsArmored = row.armoured;
    armour.Faction = Faction::Civilian;
    GameObject& seat = runner.GetScene().CreateGameObject("Seat");
    seat.GetTransform().SetParent(&car.GetTransform(), false);
    DriverStatus& driver = seat.AddComponent<DriverStatus>();
    driver.Faction = Faction::Civilian;
    // The driver carries his own flag for the armour, separate from the one on the vehicle's
    // status, and the two must agree for the case to make sense.
    driver.InArmoredVehicle = row.armoured;
    vehicle.CurrentDriver = &driver;

    SmartHumanoidController& smart = Smart(Take());
    // Set before the car appears, because the choice of lists is made when the car comes into
    // sight.
    smart.VehiclesAsTargets = row.vehiclesAsTargets;
    car.SetActive(true);
    runner.StepPhysics(2);

    EXPECT_EQ(Lists(smart.GetSecondaryTargets(), &driver), row.driverSecondary);
    EXPECT_EQ(Lists(smart.GetTargets(), &armour), row.vehiclePrimary);
    EXPECT_EQ(Lists(smart.GetSecondaryTargets(), &armour), row.vehicleSecondary);
    // This has to be checked before the driver is added as a personal target below, since that
    // call puts him in the sight list too.
    EXPECT_FALSE(Lists(smart.GetTargets(), &driver)) << "a driver is never a primary target of the sight";

    // Whoever attacked him from inside an armoured car: the car is what he fights.
    smart.AddPersonalTarget(&driver);
    float range = 0.0f;
    // The personal entry wins over the others in either case; behind armour the search then
    // answers with the vehicle in the driver's place. The cast gives both branches a common
    // pointer type, as the two statuses are different classes.
    EXPECT_EQ(smart.FindNearesEnemyTarget(range), row.armoured ? static_cast<HitEntity*>(&armour) : &driver);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, SmartVehicleSight, testing::ValuesIn(VehicleSightCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
