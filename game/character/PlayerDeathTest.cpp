/*
 * Plays the hero's death from the hit to the moment he stands again, on a simulated clock of 0.02
 * s steps. Kill sends a fatal hit through Player::OnHit; PlayerDieManager then runs the dead
 * screen, and stepping the runner takes the flow on to the respawn. The fixture counts the
 * manager's two events and the player's own, so a test can tell a resurrection that followed a
 * death from one that did not. A second, smaller fixture drops him from a height instead of
 * hitting him.
 */
#include "game/character/PlayerDieManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/DeadScreenTestKit.h"
#include "game/character/FactionsManager.h"
#include "game/character/HeroTestKit.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"
#include "game/population/RagdollWakeUper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The hero on a street with the city's respawn markers, a death manager, the ragdoll his manager
// keeps and the factions with the game's police friends.
class PlayerDeathTest : public testing::Test
{
protected:
    PlayerDeathTest()
    {
        Marker("HospitalRessurectPoint", Vector3(40, 0, 0));
        Marker("PoliceRessurectPoint", Vector3(-40, 0, 0));
        // From the hero's z of -10 the ports lie 70, 10 and 50 away, so the nearest is neither the
        // first nor the last one made. The hospital and the police point are both about 41 away.
        Marker("Port1", Vector3(0, 0, 60));
        Marker("Port2", Vector3(0, 0, -20));
        Marker("Port3", Vector3(0, 0, -60));
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        deaths = &scene.CreateGameObject("PlayerDieManager").AddComponent<PlayerDieManager>();
        deaths->DeadMessage = "Knocked out";
        screen = std::make_unique<DeadScreenKit>(runner, *deaths);
        GameObject& factionsObject = scene.CreateGameObject("FactionsManager");
        // Kept inactive while the relations are filled in, so the manager finds the full list when
        // it starts.
        factionsObject.SetActive(false);
        factions = &factionsObject.AddComponent<FactionsManager>();
        factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                      {Faction::Civilian, Faction::Police, Relations::Friendly},
                                      {Faction::Gang, Faction::Police, Relations::Hostile}};
        factionsObject.SetActive(true);
        deaths->PlayerDiedEvent.Add([this](float) { ++died; });
        deaths->PlayerResurrectEvent.Add([this](float) { ++risen; });
        hero.player.ResurrectedEvent.Add([this] { ++resurrectedEvents; });
        // Ten steps, 0.2 s, let the new objects start and the hero come to rest before a test
        // begins.
        runner.Step(10, 0.02f);
    }

    void Marker(const char* name, const Vector3& position)
    {
        runner.GetScene().CreateGameObject(name).GetTransform().SetPosition(position);
    }

    HitEntity& Attacker(Faction faction)
    {
        HitEntity& attacker = runner.GetScene().CreateGameObject("Attacker").AddComponent<HitEntity>();
        attacker.Faction = faction;
        return attacker;
    }

    void Kill(DamageType type, HitEntity* killer)
    {
        // The tests read Dead straight after this call, so the damage must kill in a single hit.
        hero.player.OnHit(type, killer, 1000.0f, Vector3::Zero, Vector3::Zero);
    }

    Vector3 Feet() const { return hero.hero.GetTransform().GetPosition(); }

    HeadlessRunner runner;
    TestProfileStore store{"player-death"};
    HeroOnGround hero{runner, Vector3(0, 0, -10)};
    PlayerDieManager* deaths = nullptr;
    std::unique_ptr<DeadScreenKit> screen;
    FactionsManager* factions = nullptr;
    int died = 0;
    int risen = 0;
    int resurrectedEvents = 0;
};

struct RespawnCase
{
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits or underscores.
    const char* name;
    DamageType damage;
    Faction killer; // NoneFaction: no attacker
    const char* point;
};

// The hero dies at (0, 0, -10) and stands again once the overlay has faded in (0.2 s) and the
// 11 letters of "Knocked out" are typed (2.2 s).
// The hero dies at (0, 0, -10): Port2 at z -20 is the nearest port, Port3 as near as Port1 is not.
const RespawnCase RespawnCases[] = {
    {"ShotByAGang", DamageType::Bullet, Faction::Gang, "HospitalRessurectPoint"},
    {"FellWithNobodyToBlame", DamageType::Collision, Faction::NoneFaction, "HospitalRessurectPoint"},
    {"ShotByThePolice", DamageType::Bullet, Faction::Police, "PoliceRessurectPoint"},
    {"Drowned", DamageType::Water, Faction::NoneFaction, "Port2"},
    {"DrownedWhileThePoliceShot", DamageType::Water, Faction::Police, "Port2"},
};

// Brings no members of its own: it joins the street fixture to a parameter, so each RespawnCase
// runs on a fresh street.
class PlayerRespawn : public PlayerDeathTest, public testing::WithParamInterface<RespawnCase>
{
};

TEST_P(PlayerRespawn, LiesUnderTheDeadScreenThenStandsAtThePointHisDeathCallsFor)
{
    LogCapture log;
    HitEntity* killer = GetParam().killer == Faction::NoneFaction ? nullptr : &Attacker(GetParam().killer);
    Kill(GetParam().damage, killer);

    EXPECT_TRUE(hero.player.Dead);
    EXPECT_EQ(died, 1);
    // The pointer is kept because the player drops his after the respawn, while the test still has
    // to see the body switched off.
    GameObject* ragdoll = hero.player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->IsActiveSelf());
    EXPECT_FALSE(hero.hero.IsActiveSelf()) << "the ragdoll stands in for him";

    // 115 steps are 2.3 s, just short of the 0.2 + 2.2 = 2.4 s the dead screen takes; the 10 steps
    // further down bring it to 2.5 s, so the respawn is pinned between the two.
    runner.Step(115, 0.02f);
    EXPECT_TRUE(hero.player.Dead) << "2.3 s after the death";
    EXPECT_EQ(risen, 0);

    runner.Step(10, 0.02f);
    EXPECT_EQ(risen, 1);
    EXPECT_FALSE(hero.player.Dead);
    EXPECT_TRUE(hero.hero.IsActiveSelf());
    EXPECT_EQ(hero.player.GetCurrentRagdoll(), nullptr);
    EXPECT_FALSE(ragdoll->IsActiveSelf());
    EXPECT_FLOAT_EQ(hero.player.Health->Current, hero.player.Health->Max);
    EXPECT_EQ(resurrectedEvents, 1);
    EXPECT_TRUE(deaths->deadEventTriggered) << "the message still shows";
    const Vector3 point = runner.GetRuntime().Find(GetParam().point)->GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(Feet(), point), 0.3f) << GetParam().point;
    EXPECT_EQ(ErrorsOf(log), "");
}

INSTANTIATE_TEST_SUITE_P(Deaths, PlayerRespawn, testing::ValuesIn(RespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDeathTest, ADeathWhileTheFirstIsDealtWithStartsNoSecondFlow)
{
    Kill(DamageType::Bullet, nullptr);
    runner.Step(50, 0.02f);
    // By now 1 s has passed. A second flow started here would end near 1 + 2.4 = 3.4 s; the steps
    // run to 2.6 s for the first respawn and then on to 5.6 s, so a late one would show in risen.
    deaths->OnPlayerDie(); // the seat of his car dying as well, say
    runner.Step(80, 0.02f);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(risen, 1);
    EXPECT_FALSE(hero.player.Dead);

    runner.Step(150, 0.02f);
    EXPECT_EQ(risen, 1) << "no late second resurrection";
    EXPECT_FALSE(deaths->deadEventTriggered) << "the message is erased";

    Kill(DamageType::Bullet, nullptr);
    runner.Step(125, 0.02f);
    EXPECT_EQ(died, 2) << "once he stands, a new death is dealt with again";
    EXPECT_EQ(risen, 2);
}

TEST_F(PlayerDeathTest, DyingClearsTheWantedLevelAndThePoliceFriends)
{
    factions->ChangePlayerRelations(Faction::Police, -6.0f);
    factions->ChangePlayerRelations(Faction::Civilian, Relations::Hostile);
    // Asserted first, since zero stars after the death prove nothing unless there were some
    // before.
    ASSERT_EQ(factions->CurrentStarsCount(), 3);

    Kill(DamageType::Bullet, &Attacker(Faction::Police));

    EXPECT_EQ(factions->CurrentStarsCount(), 0);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions->GetPlayerRelations(Faction::Civilian), Relations::Neutral);
}

// The reset key resurrects a living hero: everything reset and filled, but he never died.
TEST_F(PlayerDeathTest, ResurrectingALivingPlayerFillsHimUpWithoutTheResurrectedEvent)
{
    hero.player.Health->Current = 30.0f;
    StatsManager* table = hero.player.stats.Get();
    ASSERT_NE(table, nullptr);
    table->stamina.Current = 10.0f;
    hero.player.MoveToCar = true;

    hero.player.Resurrect();

    EXPECT_FLOAT_EQ(hero.player.Health->Current, hero.player.Health->Max);
    EXPECT_FLOAT_EQ(table->stamina.Current, table->stamina.Max);
    EXPECT_FALSE(hero.player.MoveToCar);
    EXPECT_TRUE(hero.player.IsEnabled());
    EXPECT_EQ(resurrectedEvents, 0);
}

// The hero's deaths on a test street with the player manager's ragdoll.
class PlayerFatalFallTest : public testing::Test
{
protected:
    GameObject& Hero(const Vector3& at)
    {
        GameObject* hero = Instantiate("Player", at, Quaternion::Identity);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // so cannot stand in a function that returns a reference.
        EXPECT_NE(hero, nullptr);
        return *hero;
    }

    HeadlessRunner runner;
    TestStreet street{runner};
    // Created with the fixture, before a hero is instantiated, so that his ragdoll can come from
    // this manager.
    PlayerManager& players =
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
};

// A fall that kills lays him down once, as dead: no second knock-down arms a wake-up on the dead
// body, so he stays down.
TEST_F(PlayerFatalFallTest, AFatalFallLeavesOneLyingRagdollThatNeverStandsUp)
{
    GameObject& hero = Hero(Vector3(0, 40, 0));
    Player& player = *hero.GetComponent<Player>();
    // A drop of 40 m at 9.81 m/s² takes sqrt(80 / 9.81), about 2.9 s; the 200 steps make 4 s,
    // which leaves about a second for the landing.
    runner.Step(200, 0.02f); // the fall takes under three seconds

    ASSERT_TRUE(player.Dead) << "a 40 m fall kills him";
    GameObject* ragdoll = player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll, players.PlayerRagdoll()) << "the one ragdoll of the player";
    EXPECT_TRUE(ragdoll->IsActiveInHierarchy());
    // The search takes in inactive parts too, so a wake-up component waiting on a switched-off
    // part would be found.
    EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(true), nullptr) << "nothing to stand him up";

    runner.Step(500, 0.02f); // well past any wake-up
    EXPECT_FALSE(hero.IsActiveInHierarchy()) << "he lies as a ragdoll";
    EXPECT_TRUE(player.Dead);
    EXPECT_EQ(player.GetCurrentRagdoll(), ragdoll);
}
