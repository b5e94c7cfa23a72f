#include "game/population/HumanoidStatusNPC.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/ui/UIGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A status whose contacts a test hands in directly, with exact velocities.
class ContactStatus : public HumanoidStatusNPC
{
public:
    void Contact(const Collision& collision) { OnCollisionEnter(collision); }
};

// Remembers the health of its NPC's status when the NPC turns smart.
class HealthAtAlarm : public BaseControllerNPC
{
public:
    void Init(BaseNPC& npc) override
    {
        BaseControllerNPC::Init(npc);
        seen.push_back(npc.StatusNpc->Health->Current);
    }
    static std::vector<float> seen;
};
std::vector<float> HealthAtAlarm::seen;

// One citizen template (root, model with metarig/hips, status), its ragdoll and the wake-up, the hero
// and the managers an NPC's death and alarm reach.
class HumanoidStatusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HealthAtAlarm::seen.clear();
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        factionsObject.SetActive(false);
        factionsObject.AddComponent<FactionsManager>();
        factionsObject.SetActive(true);
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero.Faction = Faction::Player;
        hero.Health->Setup(100.0f, 100.0f);
        hero.GetTransform().SetPosition(Vector3(0, 0, -5));

        MakeCitizen();
    }

    void MakeCitizen()
    {
        citizen.SetActive(false); // a scene object standing in for a template: its own hooks never run
        GameObject& model = runner.GetScene().CreateGameObject("Model");
        model.GetTransform().SetParent(&citizen.GetTransform(), false);
        GameObject& metarig = runner.GetScene().CreateGameObject("metarig");
        metarig.GetTransform().SetParent(&model.GetTransform(), false);
        GameObject& hips = runner.GetScene().CreateGameObject("hips");
        hips.GetTransform().SetParent(&metarig.GetTransform(), false);
        hips.GetTransform().SetLocalPosition(Vector3(0, 1, 0));
        BaseNPC& npc = citizen.AddComponent<BaseNPC>();
        npc.RootModel = &model;
        npc.QuietControllerType = NPCControllerType::None;
        GameObject& smart = runner.GetScene().CreateGameObject("Alarmed");
        smart.SetActive(false);
        npc.Controllers = {{NPCControllerType::Smart, &smart.AddComponent<HealthAtAlarm>()}};
        SpecificNPCLinks& links = citizen.AddComponent<SpecificNPCLinks>();
        links.SmartActionType = ActionType::Coward;
        npc.SpecificNpcLinks = &links;
        HumanoidStatusNPC& status = citizen.AddComponent<HumanoidStatusNPC>();
        status.Faction = Faction::Civilian;
        status.Health->Max = 100.0f;
        status.Ragdoll = &ragdoll;
        status.RagdollWakeUper = &wakeUper;
        status.RagdollDestroyTime = 10.0f;
        npc.StatusNpc = &status;
    }

    HumanoidStatusNPC& Take(const Vector3& at = Vector3(0, 0, 5))
    {
        return *pools.GetFromPool(citizen, at, Quaternion::Identity).GetComponent<HumanoidStatusNPC>();
    }

    static bool IsOut(const GameObject& object) { return object.IsActiveInHierarchy(); }

    HeadlessRunner runner;
    TestProfileStore store{"npc-status"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    Player& hero = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
    // The game's own ragdoll and wake-up.
    GameObject& ragdoll = Templates::Find("Citizen1Ragdoll")->GetRoot();
    GameObject& wakeUper = Templates::Find("RagdollWakeUper")->GetRoot();
};

struct ContactCase
{
    const char* name;
    Vector3 relativeVelocity; // the other body's velocity minus the NPC's; the NPC faces +Z
    Vector3 normal;           // from the other body toward the NPC
    const char* layer;
    float damage;
    bool knockedDown;
};

const ContactCase ContactCases[] = {
    {"FromBehindDoubles", Vector3(0, 0, 6), Vector3(0, 0, 1), "Default", 12.0f, true},
    {"HeadOnBelowTheThreshold", Vector3(0, 0, -6), Vector3(0, 0, -1), "Default", 0.0f, false},
    {"BigDynamicTriplesThenDoubles", Vector3(0, 0, 2), Vector3(0, 0, 1), "BigDynamic", 12.0f, true},
    {"ANegativeImpactHurtsByItsSize", Vector3(0, 0, -12), Vector3(0, 0, 1), "Default", 12.0f, true},
};

class HumanoidStatusContacts : public HumanoidStatusTest, public testing::WithParamInterface<ContactCase>
{
};

TEST_P(HumanoidStatusContacts, HurtAndKnockDownByTheWeightedImpact)
{
    const ContactCase& row = GetParam();
    GameObject& stand = runner.GetScene().CreateGameObject("Stand");
    stand.SetActive(false);
    ContactStatus& status = stand.AddComponent<ContactStatus>();
    status.Health->Max = 100.0f;
    status.Ragdoll = &ragdoll;
    stand.SetActive(true);
    status.Init();
    status.Health->Setup(50.0f, 100.0f);
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    car.SetLayer(LayerTable::Project().NameToLayer(row.layer));
    Collision collision;
    collision.collider = &car.AddComponent<BoxCollider>();
    collision.relativeVelocity = row.relativeVelocity;
    collision.contacts.push_back({Vector3(0, 1, 0), row.normal, nullptr, collision.collider, 0.0f});

    status.Contact(collision);

    EXPECT_FLOAT_EQ(status.Health->Current, 50.0f - row.damage);
    EXPECT_EQ(status.CurrentRagdoll() != nullptr, row.knockedDown);
    EXPECT_EQ(stand.IsActiveSelf(), !row.knockedDown);
}

INSTANTIATE_TEST_SUITE_P(Contacts, HumanoidStatusContacts, testing::ValuesIn(ContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanoidStatusTest, NoFallFromSpeedInTheFirstTwoSeconds)
{
    HumanoidStatusNPC& status = Take();
    status.GetGameObject().AddComponent<Walker>().velocity = Vector3(20, 0, 0);

    runner.StepPhysics(100);
    EXPECT_EQ(status.CurrentRagdoll(), nullptr) << "flung for two seconds, still standing";

    runner.StepPhysics(3);
    EXPECT_NE(status.CurrentRagdoll(), nullptr);
}

TEST_F(HumanoidStatusTest, TheHerosHitAlarmsBeforeItHurts)
{
    HumanoidStatusNPC& status = Take();

    status.OnHit(DamageType::Bullet, &hero, 30.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_EQ(HealthAtAlarm::seen, std::vector<float>{100.0f}) << "the coward ran before it was hurt";
    EXPECT_FLOAT_EQ(status.Health->Current, 70.0f);
}

struct DrowningCase
{
    const char* name;
    Faction faction;
    float counter;
    float damage;
};

const DrowningCase DrowningCases[] = {
    {"Citizen", Faction::Civilian, 1.0f, 12.0f},
    {"CitizenHalf", Faction::Civilian, 0.5f, 6.0f},
    {"BossAHundredTimes", Faction::Boss, 0.01f, 12.0f},
};

class HumanoidStatusDrowning : public HumanoidStatusTest, public testing::WithParamInterface<DrowningCase>
{
};

TEST_P(HumanoidStatusDrowning, TakesTwelveTimesTheCounter)
{
    citizen.GetComponent<HumanoidStatusNPC>()->Faction = GetParam().faction;
    HumanoidStatusNPC& status = Take();

    status.Drowning(-1.5f, GetParam().counter);

    EXPECT_FLOAT_EQ(status.Health->Current, 100.0f - GetParam().damage);
    EXPECT_TRUE(status.IsInWater);
    EXPECT_FLOAT_EQ(status.LastWaterHeight, -1.5f);
}

INSTANTIATE_TEST_SUITE_P(Water, HumanoidStatusDrowning, testing::ValuesIn(DrowningCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickupCase
{
    const char* name;
    float heroHealth; // of 100
    bool transformer;
    bool transformersGame;
    const char* drop; // the drop's not-assigned error; none for no drop
};

const PickupCase PickupCases[] = {
    {"HeroAtAQuarterGetsAHealthPack", 25.0f, false, false, "Health pack prefab not assigned!"},
    {"TransformerInItsGameLeavesEnergy", 26.0f, true, true, "Energy prefab not assigned!"},
    {"OrdinaryNpcInATransformersGameLeavesNothing", 26.0f, false, true, nullptr},
    {"OtherwiseMoney", 26.0f, true, false, "Pickup Money not assigned!"},
};

class HumanoidStatusPickups : public HumanoidStatusTest, public testing::WithParamInterface<PickupCase>
{
};

TEST_P(HumanoidStatusPickups, DropWhatTheHeroAndTheGameCallFor)
{
    const PickupCase& row = GetParam();
    runner.GetScene().CreateGameObject("Game").AddComponent<GameManager>().SetTransformersGame(
        row.transformersGame);
    hero.Health->Setup(row.heroHealth, 100.0f);
    HumanoidStatusNPC& status = Take();
    status.isTransformer = row.transformer;
    LogCapture log;

    status.DropPickup();

    const char* drops[] = {"Health pack prefab not assigned!", "Energy prefab not assigned!",
                           "Pickup Money not assigned!"};
    for (const char* drop : drops)
        EXPECT_EQ(log.Contains(LogLevel::Error, drop), row.drop && std::string(row.drop) == drop) << drop;
}

INSTANTIATE_TEST_SUITE_P(Deaths, HumanoidStatusPickups, testing::ValuesIn(PickupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanoidStatusTest, AHardHitFlingsTheRagdollAtMostThirtyDamagesWorth)
{
    HumanoidStatusNPC& status = Take();
    status.OnHit(DamageType::Bullet, nullptr, 50.0f, Vector3::Zero, Vector3(1, 0, 0));

    status.ReplaceOnRagdoll(true);

    EXPECT_FLOAT_EQ(status.LastDamage, 30.0f);
    EXPECT_EQ(status.RagdollStartVelocity(), Vector3(6, 0, 0));
    Transform* hips = status.GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->GetPosition(), Vector3(0, 1, 5)) << "posed like the model's hips";
    EXPECT_EQ(hips->GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("SmallDynamic"));
    EXPECT_FALSE(status.GetGameObject().IsActiveSelf()) << "the ragdoll stands in for the NPC";
}

TEST_F(HumanoidStatusTest, AnEmptyRagdollPoolIsAnErrorAndTheNpcStaysUp)
{
    pools.InitPoolingPrefab(ragdoll, 0);
    pools.GetPoolConfig("Citizen1Ragdoll")->MaximumCount = 0;
    HumanoidStatusNPC& status = Take();
    LogCapture log;

    status.ReplaceOnRagdoll(true);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Current ragdoll for object Citizen(Clone) not inited!"));
    EXPECT_EQ(status.CurrentRagdoll(), nullptr);
    EXPECT_TRUE(status.GetGameObject().IsActiveSelf());
}

TEST_F(HumanoidStatusTest, ABodyThatCannotGetUpIsMarkedAndReturnsAfterItsTime)
{
    HumanoidStatusNPC& status = Take();

    status.ReplaceOnRagdoll(false);

    GameObject* body = status.CurrentRagdoll();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(status.GetRagdollHips()->GetGameObject().GetComponent<RagdollMark>(), nullptr);
    EXPECT_EQ(status.CurrentWakeUper(), nullptr);
    runner.Step(99, 0.1f);
    EXPECT_TRUE(IsOut(*body));
    runner.Step(2, 0.1f);
    EXPECT_FALSE(IsOut(*body)) << "back in its pool after 10 s";
    EXPECT_EQ(status.CurrentRagdoll(), nullptr);
}

TEST_F(HumanoidStatusTest, ABodyThatMayGetUpGetsAWakeUpWithTheNpcsHealth)
{
    HumanoidStatusNPC& status = Take();
    status.OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::Zero, Vector3::Forward);

    status.ReplaceOnRagdoll(true);

    RagdollWakeUper* wake = status.CurrentWakeUper();
    ASSERT_NE(wake, nullptr);
    EXPECT_EQ(wake->GetTransform().GetParent(), status.GetRagdollHips());
    EXPECT_EQ(wake->GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_EQ(wake->OriginHitEntity(), &status);
    const RagdollStatus& lying = *wake->GetComponent<RagdollStatus>();
    EXPECT_FLOAT_EQ(lying.Health->Current, 70.0f);
    EXPECT_FLOAT_EQ(lying.Health->Max, 100.0f);
    EXPECT_EQ(lying.Faction, Faction::Civilian);
    EXPECT_EQ(status.GetRagdollHips()->GetGameObject().GetComponent<RagdollMark>(), nullptr);
}

TEST_F(HumanoidStatusTest, InWaterTheBodyFloatsUntilItGoesBack)
{
    HumanoidStatusNPC& status = Take();
    status.Drowning(-2.0f, 0.1f);

    status.ReplaceOnRagdoll(false);

    GameObject* body = status.CurrentRagdoll();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<RagdollDrowning>(), nullptr);
    pools.ReturnToPool(body);
    runner.Step();
    EXPECT_EQ(body->GetComponent<RagdollDrowning>(), nullptr);
}

TEST_F(HumanoidStatusTest, AnOldBodyGoingBackAfterARetakeKeepsTheNewLink)
{
    HumanoidStatusNPC& status = Take();
    status.ReplaceOnRagdoll(false);
    GameObject* oldBody = status.CurrentRagdoll();
    pools.ReturnToPool(&status.GetGameObject());
    HumanoidStatusNPC& again = Take();
    ASSERT_EQ(&again, &status) << "the same copy, taken again";
    again.ReplaceOnRagdoll(false);
    GameObject* newBody = again.CurrentRagdoll();
    ASSERT_NE(newBody, oldBody);

    pools.ReturnToPool(oldBody);

    EXPECT_EQ(again.CurrentRagdoll(), newBody);
}

// Shows nothing; the HUD's boss bar.
class BossBar : public CharacterStatDisplay
{
public:
    void UpdateDisplayValue() override {}
    void OnChanged(float) override {}
};

TEST_F(HumanoidStatusTest, ABossShowsItsHealthOnTheHudsBossBar)
{
    GameObject& bar = runner.GetScene().CreateGameObject("BossHpBar");
    BossBar& display = bar.AddComponent<BossBar>();
    runner.GetScene().CreateGameObject("UI").AddComponent<UIGame>().BossHpBar = &bar;
    HumanoidStatusNPC& prototype = *citizen.GetComponent<HumanoidStatusNPC>();
    prototype.Faction = Faction::Boss;
    prototype.Health->Max = 800.0f;

    HumanoidStatusNPC& boss = Take();

    EXPECT_EQ(boss.Health->StatDisplay.Get(), &display);
    EXPECT_FLOAT_EQ(display.max, 800.0f);
    EXPECT_FLOAT_EQ(display.current, 800.0f);
}

TEST(BodyPartDamageRecieverTest, ScalesEverythingButBlades)
{
    HeadlessRunner runner;
    HitEntity& body = runner.GetScene().CreateGameObject("Body").AddComponent<HitEntity>();
    body.Health->Setup(100.0f, 100.0f);
    BodyPartDamageReciever& head =
        runner.GetScene().CreateGameObject("Head").AddComponent<BodyPartDamageReciever>();
    head.RerouteEntity = &body;
    head.DamageCounter = 2.0f;
    head.Health->Setup(100.0f, 100.0f);

    head.OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(body.Health->Current, 80.0f);
    head.OnHit(DamageType::MeleeHit, nullptr, 10.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(body.Health->Current, 70.0f);
    EXPECT_FLOAT_EQ(head.Health->Current, 100.0f);
}
} // namespace
