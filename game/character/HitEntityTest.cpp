/*
 * Pins the rules of taking damage, dying, coming back and sharing health. The base fixture writes
 * each event of the victim into a journal, so a test can check the order of events as well as the
 * numbers. A table of bullet hits covers the defence formula and the cases that skip a part of it,
 * and single tests cover death, healing and resurrection. A second fixture adds a player and
 * factions to check what the entity manager pays for a kill.
 */
#include "game/character/HitEntity.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/weapons/BloodHitEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A victim at full health with a bullet defence of 0.25, an attacker, and the scene's blood.
class HitEntityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A death logs an error when this manager is absent.
        runner.GetScene().CreateGameObject("GameEventManager").AddComponent<GameEventManager>();
        GameObject& blood = runner.GetScene().CreateGameObject("BloodHitEffect");
        splash = &blood.AddComponent<ParticleEmitter>();
        // Switched off so that any particles counted later come from a hit.
        splash->SetEmitting(false);
        blood.AddComponent<BloodHitEffect>();
        victim.Defence.SetValue(DamageType::Bullet, 0.25f);
        // Must come before the listeners are added: it clears DiedEvent, and the "died" entry
        // would never be written.
        victim.Initialization(true);
        victim.OnHitEvent.Add(victim, [this](HitEntity*) { journal.push_back("hit"); });
        victim.DamageEvent.Add(victim, [this](float damage, HitEntity*) {
            // The cast drops the fraction, and the suffix shows whether the victim was already
            // dead when the event came.
            journal.push_back("damage " + std::to_string(static_cast<int>(damage)) +
                              (victim.Dead ? " dead" : ""));
        });
        victim.DiedEvent.Add([this] { journal.push_back("died"); });
    }

    // Declared first because the victim and the attacker below are created in its scene.
    HeadlessRunner runner;
    HitEntity& victim = runner.GetScene().CreateGameObject("Victim").AddComponent<HitEntity>();
    HitEntity& attacker = runner.GetScene().CreateGameObject("Attacker").AddComponent<HitEntity>();
    ParticleEmitter* splash = nullptr;
    std::vector<std::string> journal;
};

// One hit and what it must leave behind: the first fields set up the victim and the bullet, those
// from health on are expected results.
struct HitCase
{
    const char* name;
    float defenceReduction;
    float bulletDefence;
    bool dead;
    bool immortal;
    Vector3 hitPos;
    float health;     // afterwards
    float lastDamage; // recorded; -1 for nothing recorded
    std::vector<std::string> journal;
    bool particles;
};

const Vector3 Point{1.0f, 2.0f, 3.0f};

// A bullet of 40 on a victim at 100. The rows pin the defence formula (absorbed = defence minus the
// attacker's reduction, never below 0), that a full defence still raises both events with 0, and what
// each of the three special victims skips.
const HitCase HitCases[] = {
    {"ReductionBelowDefence", 0.1f, 0.25f, false, false, Point, 66.0f, 34.0f, {"hit", "damage 34"}, true},
    {"ReductionAboveDefence", 0.3f, 0.25f, false, false, Point, 60.0f, 40.0f, {"hit", "damage 40"}, true},
    {"FullDefenceStillRaises", 0.0f, 1.0f, false, false, Point, 100.0f, 0.0f, {"hit", "damage 0"}, true},
    {"DeadRecordsNothing", 0.1f, 0.25f, true, false, Point, 100.0f, -1.0f, {}, false},
    {"ImmortalRecordsAndShows", 0.1f, 0.25f, false, true, Point, 100.0f, 34.0f, {}, true},
    {"ZeroPointShowsNothing",
     0.1f,
     0.25f,
     false,
     false,
     Vector3::Zero,
     66.0f,
     34.0f,
     {"hit", "damage 34"},
     false},
};

// Adds the parameter to the existing fixture, so the table shares its set-up with the plain tests.
class HitEntityOnHit : public HitEntityTest, public testing::WithParamInterface<HitCase>
{
};

TEST_P(HitEntityOnHit, AppliesDefenceAndRecords)
{
    const HitCase& hit = GetParam();
    // Replaces the 0.25 of the set-up, which is how a row can ask for a full defence.
    victim.Defence.SetValue(DamageType::Bullet, hit.bulletDefence);
    // Written directly, not through Die, so the victim is dead with its health still at 100 and an
    // empty journal.
    victim.Dead = hit.dead;
    victim.Immortal = hit.immortal;
    const Vector3 direction{0.0f, 0.0f, 1.0f};

    victim.OnHit(DamageType::Bullet, &attacker, 40.0f, hit.hitPos, direction, hit.defenceReduction);

    EXPECT_FLOAT_EQ(victim.Health->Current, hit.health);
    EXPECT_EQ(journal, hit.journal);
    EXPECT_EQ(splash->GetEmittedCount() > 0, hit.particles);
    // A negative value marks the row in which nothing may be recorded, so the fields must still
    // hold their defaults.
    if (hit.lastDamage < 0.0f)
    {
        EXPECT_EQ(victim.LastHitOwner.Get(), nullptr);
        EXPECT_EQ(victim.LastHitVector, Vector3::Zero);
        EXPECT_EQ(victim.LastDamage, 0.0f);
        return;
    }
    EXPECT_FLOAT_EQ(victim.LastDamage, hit.lastDamage);
    EXPECT_EQ(victim.LastDamageType, DamageType::Bullet);
    EXPECT_EQ(victim.LastHitOwner.Get(), &attacker);
    EXPECT_EQ(victim.LastHitVector, direction);
    if (hit.particles)
    {
        // Checked only when particles are expected; the row with a zero point leaves the emitter
        // where it was.
        EXPECT_EQ(splash->GetTransform().GetPosition(), hit.hitPos) << "the blood moves to the hit";
    }
}

// GoogleTest builds test names from these, so each row's name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bullets, HitEntityOnHit, testing::ValuesIn(HitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitEntityTest, HealthReachingExactlyZeroDiesBeforeTheDamageEvent)
{
    // Takes exactly 100 from 100, so it tests that a health of 0 counts as death and not just one
    // below it.
    victim.OnHit(DamageType::MeleeHit, &attacker, 100.0f, Vector3::Zero, Vector3::Zero);
    victim.OnHit(DamageType::MeleeHit, &attacker, 100.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "died", "damage 100 dead"}))
        << "a second hit on the dead victim raises nothing";
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(victim));
}

TEST_F(HitEntityTest, NegativeDamageHealsUpToMax)
{
    // Healing by 30 from 90 would give 120, so a result of 100 proves the cap and not only the
    // healing.
    victim.Health->Current = 90.0f;

    victim.OnHit(DamageType::Instant, nullptr, -30.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_FLOAT_EQ(victim.Health->Current, 100.0f);
}

TEST_F(HitEntityTest, DieIsAnInstantHitOfTwiceTheHealth)
{
    victim.Health->Current = 30.0f;
    // Twice 30 is 60, and the set-up gives this victim a defence against bullets only, so all of
    // it applies.
    victim.Die(&attacker);
    EXPECT_FLOAT_EQ(victim.LastDamage, 60.0f);
    EXPECT_TRUE(victim.Dead);
    EXPECT_EQ(victim.LastHitOwner.Get(), &attacker);

    HitEntity& tough = runner.GetScene().CreateGameObject("Tough").AddComponent<HitEntity>();
    tough.Initialization(true);
    tough.Health->Current = 30.0f;
    // Absorbs 36 of the 60, so 24 applies and 6 of 30 health is left. Any Instant defence above
    // one half lets an entity outlive Die in this way.
    tough.Defence.SetValue(DamageType::Instant, 0.6f);
    tough.Die();
    EXPECT_FLOAT_EQ(tough.LastDamage, 24.0f);
    EXPECT_FLOAT_EQ(tough.Health->Current, 6.0f);
    EXPECT_FALSE(tough.Dead);
}

TEST_F(HitEntityTest, InitializationDropsDeathListenersAndResurrectBringsBackFullHealth)
{
    victim.Die();
    victim.Initialization(false);
    // Set by hand because Initialization(false) does not refill what the first death took.
    victim.Health->Current = 10.0f;
    journal.clear();

    victim.Die();
    // The other two listeners still answer, since Initialization clears DiedEvent alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "damage 20 dead"})) << "the died listener is gone";

    int resurrections = 0;
    victim.ResurrectedEvent.Add(victim, [&resurrections] { ++resurrections; });
    victim.Resurrect();
    // The second call finds a living entity and returns before raising the event, so the count
    // stays at 1.
    victim.Resurrect();
    EXPECT_FALSE(victim.Dead);
    EXPECT_FLOAT_EQ(victim.Health->Current, 100.0f);
    EXPECT_EQ(resurrections, 1) << "a living entity is not resurrected";
    // Resurrect registers the entity again, and with that it no longer counts as killed.
    EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(victim));
}

// The player, a profile for its experience and the factions that decide whether a kill pays.
class EntityRegistryTest : public HitEntityTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first: it makes the event manager that deaths report to and readies
        // the victim.
        HitEntityTest::SetUp();
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        runner.GetScene().CreateGameObject("FactionsManager").AddComponent<FactionsManager>();
        player.Faction = Faction::Player;
        player.Initialization(true);
        EntityManager::Instance().RegisterPlayer(player);
        // Collects the victims in order, so a test can check who was counted and not only how
        // many.
        EntityManager::Instance().PlayerKillEvent.Add(player,
                                                      [this](HitEntity* killed) { kills.push_back(killed); });
    }

    TestProfileStore store{"registry"};
    // The base fixture's members are built before these, so the runner is ready to create the
    // player here.
    Player& player = runner.GetScene().CreateGameObject("Player").AddComponent<Player>();
    std::vector<HitEntity*> kills;
};

TEST_F(EntityRegistryTest, PlayersKillPaysTruncatedExperience)
{
    victim.Faction = Faction::Gang;
    // A fraction close to 8 tells truncation from rounding: 7.9 must pay 7.
    victim.ExperienceForAKill = 7.9f;

    victim.Die(&player);

    EXPECT_EQ(PlayerInfoManager::Experience(), 7);
    EXPECT_EQ(kills, std::vector<HitEntity*>{&victim});
}

TEST_F(EntityRegistryTest, FriendlyVictimsPayNothingButStillCountAsKills)
{
    // The victim is friendly through changed relations and the ally through its faction, so both
    // ways of being on the player's side are covered.
    FactionsManager::Instance().ChangePlayerRelations(Faction::Civilian, Relations::Friendly);
    victim.Faction = Faction::Civilian;
    HitEntity& ally = runner.GetScene().CreateGameObject("Ally").AddComponent<HitEntity>();
    ally.Faction = Faction::Player; // the player's own side
    ally.Initialization(true);

    victim.Die(&player);
    ally.Die(&player);

    // Both keep the default reward of 100, so a payment for either would show.
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_EQ(kills, (std::vector<HitEntity*>{&victim, &ally}));
}

TEST_F(EntityRegistryTest, KillByAnotherEntityIsNotThePlayers)
{
    victim.Faction = Faction::Gang;

    victim.Die(&attacker);

    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    EXPECT_TRUE(kills.empty());
    // Other entities have been initialised and killed meanwhile, yet the registered player is
    // unchanged.
    EXPECT_EQ(EntityManager::Instance().Player(), &player);
}
} // namespace

// A robot and the car it turns into hold one health record: a hit on either shows on both, and a
// copy of an entity starts with a record of its own.
TEST_F(HitEntityTest, EntitiesGivenOneHealthRecordShareEveryChangeAndACopyKeepsItsOwn)
{
    HitEntity& car = runner.GetScene().CreateGameObject("Car").AddComponent<HitEntity>();
    car.Initialization(false);
    // From here both entities point at one record, and the car's own is dropped.
    car.SetHealthStat(victim.Health);
    car.OnHit(DamageType::Instant, &attacker, 30.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(victim.Health->Current, 70.0f) << "the car's hit reaches the robot";
    // Changes the record from the other side: 70 plus 10 must read as 80 through the car.
    victim.Health->Change(10.0f);
    EXPECT_FLOAT_EQ(car.Health->Current, 80.0f);

    GameObject& twin = Instantiate(victim.GetGameObject());
    HitEntity& copy = *twin.GetComponent<HitEntity>();
    // Compares the pointers, not the values, since equal health alone would not show that the
    // records are separate.
    EXPECT_NE(copy.Health, victim.Health) << "a copy must not hurt its original";
    EXPECT_FLOAT_EQ(copy.Health->Current, 80.0f) << "but it starts from the original's values";

    // Started just before the refused call, so the message found below can only come from it.
    LogCapture log;
    car.SetHealthStat(nullptr);
    EXPECT_EQ(car.Health, victim.Health) << "no record given: the shared one stays";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no health record given"));
}
