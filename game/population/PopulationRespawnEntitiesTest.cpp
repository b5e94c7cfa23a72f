/*
 * Spawns NPCs through real respawners and checks what the population's service made of them. Each
 * test builds a thug template, creates an inactive marker, sets the marker's fields and then
 * activates it, which makes the spawn happen. The table-driven test covers the choice of
 * controller, and the two single tests cover the kill record and the boss health bar.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/core/BossRespawner.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Shows nothing; remembers what it was set up with.
class BarDisplay : public CharacterStatDisplay
{
public:
    // Both overrides are empty because the boss test reads the max and current fields directly.
    void UpdateDisplayValue() override {}
    void OnChanged(float) override {}
};

// A thug template whose simple controller may itself be a fighter, a player, and markers lending it.
class PopulationRespawnTest : public testing::Test
{
protected:
    // Must run before a marker is activated, because the spawned copy takes its components and
    // controller list from this template.
    void MakeThug(bool simpleFights)
    {
        thug.SetActive(false); // a scene object standing in for a template: its hooks never run
        thug.AddComponent<HitEntity>();
        BaseNPC& npc = thug.AddComponent<BaseNPC>();
        // Starts as None so that the Simple value expected later can only come from the spawn
        // setup.
        npc.QuietControllerType = NPCControllerType::None;
        BaseControllerNPC& simple = simpleFights ? Controller<SmartHumanoidController>("Simple")
                                                 : Controller<BaseControllerNPC>("Simple");
        // The order matters: the rules test takes index 1 to be the Smart entry.
        npc.Controllers = {{NPCControllerType::Simple, &simple},
                           {NPCControllerType::Smart, &Controller<SmartHumanoidController>("Smart")}};
    }

    // A controller template of its own, lent to the NPC by the pool.
    template <typename T> T& Controller(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // The marker stays inactive while it is built, which gives the test time to set its fields; a
    // spawn on activation would otherwise use the defaults.
    template <typename T> T& Marker()
    {
        GameObject& marker = runner.GetScene().CreateGameObject("Marker");
        marker.SetActive(false);
        T& respawner = marker.AddComponent<T>();
        respawner.ObjectPrefab = &thug;
        return respawner;
    }

    // Declared first because the members below are created in its scene, and members are
    // initialised in order of declaration.
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    Player& player = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
    GameObject& thug = runner.GetScene().CreateGameObject("Thug");
};

// The fields up to simpleFights set up the template and the marker; those from quiet on are the
// expected outcome.
struct RuleCase
{
    const char* name;
    RespawnedObjectType type;
    bool guard;
    bool maniac;
    bool simpleFights;
    NPCControllerType quiet;
    bool runsSmart;   // the controller out is the Smart kind's
    bool fights;      // it is a combat controller
    bool isManiac;    // its maniac flag
    bool backToDummy; // sent back to its dummy logic
    bool targetsHero;
};

// The two maniac rows differ only in simpleFights. Both run the Simple entry, but only a fighting
// controller can take the maniac flag and the return to dummy logic. The guard and boss rows show
// that a guard is out with the Smart entry and is a maniac too, without being sent back to dummy
// logic.
const RuleCase RuleCases[] = {
    {"Plain", RespawnedObjectType::Entity, false, false, false, NPCControllerType::Simple, false, false,
     false, false, false},
    {"Guard", RespawnedObjectType::Entity, true, false, false, NPCControllerType::Simple, true, true, true,
     false, false},
    {"ManiacWithAPeacefulSimpleController", RespawnedObjectType::Entity, false, true, false,
     NPCControllerType::Simple, false, false, false, false, false},
    {"ManiacWithAFightingSimpleController", RespawnedObjectType::Entity, false, true, true,
     NPCControllerType::Simple, false, true, true, true, false},
    {"BossKindGoesForTheHero", RespawnedObjectType::Boss, true, false, false, NPCControllerType::Simple, true,
     true, true, false, true},
};

class PopulationRespawnRules : public PopulationRespawnTest, public testing::WithParamInterface<RuleCase>
{
};

TEST_P(PopulationRespawnRules, GiveTheSpawnedNpcItsController)
{
    const RuleCase& rule = GetParam();
    MakeThug(rule.simpleFights);
    ObjectRespawner& marker = Marker<ObjectRespawner>();
    marker.ObjectType = rule.type;
    marker.SpawnGuardNpc = rule.guard;
    marker.SpawnManiacNpc = rule.maniac;

    // Activation performs the spawn, so every marker field has to be set by now.
    marker.GetGameObject().SetActive(true);

    ASSERT_NE(marker.GetControlledObject(), nullptr);
    BaseNPC& npc = *marker.GetControlledObject()->GetComponent<BaseNPC>();
    EXPECT_EQ(npc.QuietControllerType, rule.quiet);
    ASSERT_NE(npc.CurrentController(), nullptr);
    // The controller in use is a pooled copy, so it is traced back to its template and compared
    // with the Smart entry. This is a separate question from fights below, since a Simple entry
    // can also be a fighter.
    EXPECT_EQ(pools.PrefabOf(npc.CurrentController()) == &npc.Controllers[1].Controller->GetGameObject(),
              rule.runsSmart);
    auto* fighter = npc.CurrentController()->As<SmartHumanoidController>();
    ASSERT_EQ(fighter != nullptr, rule.fights);
    // A peaceful controller has none of the state checked below, so the last three columns go
    // unread for such rows.
    if (!fighter)
        return;
    EXPECT_EQ(fighter->IsFCKingManiac, rule.isManiac);
    EXPECT_EQ(fighter->IsBackToDummyLogic(), rule.backToDummy);
    // An assertion rather than an expectation, because the next check indexes the first target.
    ASSERT_EQ(fighter->GetPersonalTargets().size(), rule.targetsHero ? 1u : 0u);
    if (rule.targetsHero)
    {
        EXPECT_EQ(fighter->GetPersonalTargets()[0].Get(), &player);
    }
}

// Names each case after its row, so a row's name must be unique and usable as a Google Test name,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Markers, PopulationRespawnRules, testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The death has to come before the return to the pool: the registry must know of a kill for the
// marker to tell it from a copy that merely went away.
TEST_F(PopulationRespawnTest, AKillInTheRegistryStartsTheDelay)
{
    MakeThug(false);
    ObjectRespawner& marker = Marker<ObjectRespawner>();
    marker.GetGameObject().SetActive(true);
    GameObject* first = marker.GetControlledObject();
    ASSERT_NE(first, nullptr);
    LogCapture log; // no quests listen in this street
    first->GetComponent<HitEntity>()->Die();
    pools.ReturnToPool(first);

    // 50 steps of 0.02 s make one second, after which switching the marker off and on gives it
    // another chance to spawn. It has to refuse while the delay runs.
    runner.Step(50, 0.02f);
    marker.GetGameObject().SetActive(false);
    marker.GetGameObject().SetActive(true);

    EXPECT_EQ(marker.GetControlledObject(), nullptr) << "killed a second ago";
}

TEST_F(PopulationRespawnTest, ABossFillsItsBarWithItsFullHealth)
{
    MakeThug(false);
    // Changed on the template before the spawn, so the copy comes out with 800 as its maximum. 800
    // on the bar then proves that the value came from the boss.
    thug.GetComponent<HitEntity>()->Health->Max = 800.0f;
    GameObject& bar = runner.GetScene().CreateGameObject("BossBar");
    BarDisplay& display = bar.AddComponent<BarDisplay>();
    BossRespawner& marker = Marker<BossRespawner>();
    marker.BossHPBar = &bar;

    marker.GetGameObject().SetActive(true);

    ASSERT_NE(marker.GetControlledObject(), nullptr);
    HitEntity& boss = *marker.GetControlledObject()->GetComponent<HitEntity>();
    // The bar itself is only a GameObject; the link must reach the display component found on it.
    EXPECT_EQ(boss.Health->StatDisplay.Get(), &display);
    EXPECT_EQ(display.max, 800.0f);
    EXPECT_EQ(display.current, 800.0f);
}

} // namespace
