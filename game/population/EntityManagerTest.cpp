/*
 * Runs the entity registry inside a headless scene and checks its area alarms, its nearest-entity
 * search, the move between the living and killed sets, and the clean-up round a point. The fixture
 * sets up factions, managers, a hero and a disturber; each test then places its own candidates and
 * calls the registry. Alarms are read from the counter of an AlarmProbe, and waits are made by
 * stepping game time, so step counts and distances are chosen to fall just on either side of a
 * limit.
 */
#include "game/population/EntityManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/AlarmProbeTestKit.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SpecificNPCLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The hero at the origin looking down +Z, the factions with police friendly to civilians, and NPCs
// placed in his view.
class EntityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        // Inactive while the relations are filled in, so the manager comes to life on
        // SetActive(true) with its list complete.
        factionsObject.SetActive(false);
        factionsObject.AddComponent<FactionsManager>().NpcRelationsList = {
            {Faction::Police, Faction::Civilian, Relations::Friendly}};
        factionsObject.SetActive(true);
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero.Faction = Faction::Player;
        hero.GetGameObject().SetTag("Player");
        disturber.Faction = Faction::Gang;
    }

    // The temper goes in through the links that BaseNPC points to. Initialization comes last, when
    // links and faction are in place, and enters the probe in the registry as living.
    AlarmProbe& Npc(const Vector3& at, Faction faction, ActionType action = ActionType::Neutral)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Npc");
        object.GetTransform().SetPosition(at);
        SpecificNPCLinks& links = object.AddComponent<SpecificNPCLinks>();
        links.SmartActionType = action;
        object.AddComponent<BaseNPC>().SpecificNpcLinks = &links;
        AlarmProbe& probe = object.AddComponent<AlarmProbe>();
        probe.Faction = faction;
        probe.Initialization(true);
        return probe;
    }

    // Leaves out Initialization: a test that needs the entity among the living calls it itself, as
    // the Find test does.
    HitEntity& Entity(const char* name, const Vector3& at, Faction faction)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        HitEntity& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        return entity;
    }

    // Stays the first member: the initialisers below create objects in its scene, and members are
    // built in the order they are declared.
    HeadlessRunner runner;
    TestProfileStore store{"entity-registry"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    Player& hero = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
    HitEntity& disturber = Entity("Thug", Vector3(2, 0, 0), Faction::Gang);
    EntityManager& registry = EntityManager::Instance();
};

TEST_F(EntityManagerTest, ADisturberAlarmsOncePerTwoSeconds)
{
    AlarmProbe& cop = Npc(Vector3(0, 0, 5), Faction::Police);
    // Passes no victim, so friendship cannot add a second alarm and the cop is reached only as
    // police.
    auto alarm = [&] { registry.OverallAlarm(&disturber, nullptr, Vector3(0, 0, 5), 20.0f); };

    alarm();
    EXPECT_EQ(cop.alarms, 1) << "the first alarm goes out at once";
    // 19 steps of 0.1 s make 1.9 s, just short of CallOverallReloadTime.
    runner.Step(19, 0.1f);
    alarm();
    EXPECT_EQ(cop.alarms, 1) << "1.9 s later";
    // The twentieth step reaches 2.0 s, and the limit itself already counts as reloaded.
    runner.Step(1, 0.1f);
    alarm();
    EXPECT_EQ(cop.alarms, 2) << "2.0 s later";
}

TEST_F(EntityManagerTest, AnAlarmNobodyHeardLeavesTheNextOneFree)
{
    // Nobody is there to hear this one. No time passes before the second call, so the cop would
    // stay unalarmed if the empty call had started the disturber's 2 s wait.
    registry.OverallAlarm(&disturber, nullptr, Vector3(0, 0, 5), 20.0f);
    AlarmProbe& cop = Npc(Vector3(0, 0, 5), Faction::Police);

    registry.OverallAlarm(&disturber, nullptr, Vector3(0, 0, 5), 20.0f);

    EXPECT_EQ(cop.alarms, 1);
}

// One candidate set against one victim, with the number of alarms expected to reach the candidate.
struct CandidateCase
{
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters
    // and digits.
    const char* name;
    Faction faction;
    ActionType action;
    Faction victim;
    bool behindWall;
    // A count, not a yes or no: police friendly with the victim are alarmed once as police and
    // once more as friends, giving 2.
    int alarms;
};

// The victim is unaligned with the candidate unless the row makes them friends.
const CandidateCase CandidateCases[] = {
    {"CowardOfAnyFaction", Faction::Gang, ActionType::Coward, Faction::Mafia, false, 1},
    {"Police", Faction::Police, ActionType::Neutral, Faction::Mafia, false, 1},
    {"NeutralCivilian", Faction::Civilian, ActionType::Neutral, Faction::Mafia, false, 0},
    {"CivilianFriendlyToTheVictim", Faction::Civilian, ActionType::Neutral, Faction::Civilian, false, 1},
    {"PoliceFriendlyToTheVictimTwice", Faction::Police, ActionType::Neutral, Faction::Civilian, false, 2},
    {"CowardTheHeroCannotSee", Faction::Gang, ActionType::Coward, Faction::Mafia, true, 0},
};

// Each row gets a fixture of its own, so no alarm time or NPC carries over from the row before.
class EntityManagerCandidates : public EntityManagerTest, public testing::WithParamInterface<CandidateCase>
{
};

TEST_P(EntityManagerCandidates, HearTheAlarmByTemperFactionAndSight)
{
    const CandidateCase& row = GetParam();
    AlarmProbe& candidate = Npc(Vector3(0, 0, 8), row.faction, row.action);
    HitEntity& victim = Entity("Victim", Vector3(0, 0, 6), row.victim);
    if (row.behindWall)
    {
        // The wall is 0.5 m thick and centred on z = 4, so it fills z 3.75 to 4.25, between the
        // hero at 0 and the candidate at 8. The physics step comes before the alarm so that the
        // sight test meets the wall.
        GameObject& wall = runner.GetScene().CreateGameObject("Wall");
        wall.SetLayer(LayerTable::Project().NameToLayer("SimpleStaticObject"));
        wall.GetTransform().SetPosition(Vector3(0, 1, 4));
        wall.AddComponent<BoxCollider>().SetSize(Vector3(10, 4, 0.5f));
        runner.StepPhysics(1);
    }

    // The candidate stands 2 m from the alarm's centre, far inside the 20 m, so range never
    // decides a row.
    registry.OverallAlarm(&disturber, &victim, Vector3(0, 0, 6), 20.0f);

    EXPECT_EQ(candidate.alarms, row.alarms);
}

INSTANTIATE_TEST_SUITE_P(Alarms, EntityManagerCandidates, testing::ValuesIn(CandidateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntityManagerTest, FindTakesTheNearestStrictlyWithinTheRadiusSkippingTheTag)
{
    // Exactly 2 m away, so a search with radius 2 must leave it out.
    HitEntity& edge = Entity("Edge", Vector3(2, 0, 0), Faction::Civilian);
    // The nearest of the three at 1 m, passed over only for its tag; the hero at the origin
    // carries the same tag.
    HitEntity& tagged = Entity("Tagged", Vector3(0, 0, 1), Faction::Civilian);
    tagged.GetGameObject().SetTag("Player");
    HitEntity& inside = Entity("Inside", Vector3(0, 0, -1.9f), Faction::Civilian);
    for (HitEntity* entity : {&edge, &tagged, &inside})
        entity->Initialization(true);
    inside.GetGameObject().SetActive(false); // inactive entities count too

    EXPECT_EQ(registry.Find(Vector3::Zero, 2.0f, "Player"), &inside);
    // Inside lies 1.9 m away, beyond this radius, so nothing is left to find.
    EXPECT_EQ(registry.Find(Vector3::Zero, 1.8f, "Player"), nullptr);
}

TEST_F(EntityManagerTest, TheDeadLeaveTheLivingSetUntilTheyComeBack)
{
    AlarmProbe& npc = Npc(Vector3(0, 0, 5), Faction::Police);
    npc.OnHit(DamageType::Instant, nullptr, 500.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_TRUE(registry.EntityWasKilled(npc));
    EXPECT_TRUE(registry.FindAllClosestNPCs(Vector3(0, 0, 5), 5.0f, false).empty());

    // The same object comes back to life, as a pooled one does, and has to leave the killed set as
    // well as rejoin the living.
    npc.Initialization(true);

    EXPECT_FALSE(registry.EntityWasKilled(npc));
    // Comparing the whole list also shows that the NPC is entered once, and that hero and
    // disturber are not taken for NPCs.
    EXPECT_EQ(registry.FindAllClosestNPCs(Vector3(0, 0, 5), 5.0f, false), std::vector<BaseStatusNPC*>{&npc});
}

// A death where nobody deals with vehicles (a dummy in a bare demo, no hero) only asks who the hero is:
// making the vehicle interactions there left a manager without its get-in buttons, warning four times a
// second.
TEST(EntityManagerBareScene, ADeathWhereNobodyDealsWithVehiclesMakesNoVehicleInteractions)
{
    // Built by hand instead of through the fixture, whose hero would defeat the point of the test.
    HeadlessRunner runner;
    LogCapture log;
    HitEntity& dummy = runner.GetScene().CreateGameObject("Dummy").AddComponent<HitEntity>();
    dummy.Faction = Faction::Civilian;
    dummy.Initialization(false);
    dummy.OnHit(DamageType::Instant, nullptr, 500.0f, Vector3::Zero, Vector3::Zero);
    // Stops here if no death was recorded, since the checks below would then pass without testing
    // anything.
    ASSERT_TRUE(EntityManager::Instance().EntityWasKilled(dummy));
    // 100 steps of 0.02 s make 2 s, enough for a warning given four times a second to show up
    // about eight times.
    runner.Step(100, 0.02f);

    // Asks for null when none exists, so the lookup does not itself make the object it is checking
    // for.
    EXPECT_EQ(FindInstance<PlayerInteractionsManager>({InstanceKind::FoundInScene, MissingInstance::Null}),
              nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(EntityManagerTest, TheCleanUpReturnsNpcsWithinItsRadiusAndEndsLyingRagdollsLater)
{
    GameObject& walker = runner.GetScene().CreateGameObject("Walker");
    // The walker is only the template handed to the pool; the three NPCs under test are taken from
    // it.
    walker.SetActive(false);
    walker.AddComponent<BaseStatusNPC>().Health->Max = 100.0f;
    auto take = [&](float z) {
        BaseStatusNPC& npc = *pools.GetFromPool(walker, Vector3(0, 0, z)).GetComponent<BaseStatusNPC>();
        return &npc;
    };
    // 150 m and 170 m lie on either side of the 160 m radius used below.
    BaseStatusNPC* near = take(150.0f);
    BaseStatusNPC* far = take(170.0f);
    BaseStatusNPC* knockedDown = take(100.0f);
    GameObject& body = pools.GetFromPool(Templates::Find("Citizen1Ragdoll")->GetRoot(), Vector3(0, 0, 100));
    GameObject& wakeObject = pools.GetFromPool(Templates::Find("RagdollWakeUper")->GetRoot());
    // Hung on the hips, so the wake-up object moves with the body when that is placed on the next
    // lines.
    wakeObject.GetTransform().SetParent(body.GetTransform().Find("metarig/hips"), false);
    RagdollWakeUper& wake = *wakeObject.GetComponent<RagdollWakeUper>();
    body.GetTransform().SetPosition(Vector3(0, 0, 100));
    wake.Init(knockedDown->GetGameObject(), 100.0f, 60.0f, knockedDown->Defence, Faction::Civilian);
    // With the NPC's own object inactive, the clean-up has to reach it through the ragdoll lying
    // in its place.
    knockedDown->GetGameObject().SetActive(false);

    registry.ReturnToPoolAllEnemiesAroundPoint(Vector3::Zero, 160.0f);

    EXPECT_FALSE(near->GetGameObject().IsActiveInHierarchy()) << "150 m: back in its pool";
    EXPECT_TRUE(far->GetGameObject().IsActiveInHierarchy()) << "170 m: left alone";
    EXPECT_FALSE(knockedDown->IsDead()) << "not at once";
    // 5 steps of 0.05 s make 0.25 s, just past the 0.2 s delay.
    runner.Step(5, 0.05f);
    EXPECT_TRUE(knockedDown->IsDead()) << "0.2 s later the entity behind the ragdoll dies";
}
} // namespace
