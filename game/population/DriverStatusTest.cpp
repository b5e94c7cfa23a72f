/*
 * Seats a dummy driver or the hero in a pooled DriverStatus and checks what the seat copies, which
 * damage reaches whom, and what a death sets off. The fixture gives the two drivers different
 * health, defence and faction, so a value taken from the wrong one shows up at once. Tests get
 * their seats through TakeSeat, which runs Init as a car would need to. The armour rules are a
 * table, run once per row on the same fixture.
 */
#include "game/population/DriverStatus.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DummyDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A pooled seat, the hero and a traffic car's seated driver whose NPC template has its own health.
class DriverStatusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        seat.AddComponent<DriverStatus>();
        seat.SetActive(false); // a scene object standing in for a template: its own hooks never run
        // The seat copies from this object, not from the dummy itself: Init follows DriverNPC to
        // the HitEntity. Current and maximum differ, so that swapping them would fail.
        HitEntity& npcStatus = driverNpc.AddComponent<HitEntity>();
        npcStatus.Health->Setup(40.0f, 60.0f);
        npcStatus.Faction = Faction::Gang;
        npcStatus.Defence.SetValue(DamageType::Bullet, 0.5f);
        driverNpc.SetActive(false);
        dummy.DriverNPC = &driverNpc;
        player.Faction = Faction::Player;
        player.Health->Setup(80.0f, 120.0f);
        player.Defence.SetValue(DamageType::Explosion, 0.25f);
    }

    // Each call takes another seat from the pool while earlier ones are still in use, so one test
    // can hold an NPC's seat and the hero's side by side.
    DriverStatus& TakeSeat(GameObject& driver, bool vulnerable)
    {
        DriverStatus& status = *pools.GetFromPool(seat).GetComponent<DriverStatus>();
        status.Init(driver, vulnerable);
        return status;
    }

    // The order matters: the runner owns the scene in which the members below it are created.
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& seat = runner.GetScene().CreateGameObject("DriverSeat");
    GameObject& driverNpc = runner.GetScene().CreateGameObject("DriverNpc");
    DummyDriver& dummy = runner.GetScene().CreateGameObject("Dummy").AddComponent<DummyDriver>();
    Player& player = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
};

TEST_F(DriverStatusTest, TakesTheHealthDefenceAndFactionOfWhoeverSits)
{
    DriverStatus& npcSeat = TakeSeat(dummy.GetGameObject(), true);
    EXPECT_FALSE(npcSeat.IsPlayer);
    EXPECT_FLOAT_EQ(npcSeat.Health->Current, 40.0f);
    EXPECT_FLOAT_EQ(npcSeat.Health->Max, 60.0f);
    EXPECT_EQ(npcSeat.Faction, Faction::Gang);
    EXPECT_FLOAT_EQ(npcSeat.Defence.GetValue(DamageType::Bullet), 0.5f);
    EXPECT_FALSE(npcSeat.InArmoredVehicle);

    // Not vulnerable means armoured, so the flag is expected the other way round below.
    DriverStatus& heroSeat = TakeSeat(player.GetGameObject(), false);
    EXPECT_TRUE(heroSeat.IsPlayer);
    EXPECT_FLOAT_EQ(heroSeat.Health->Current, 80.0f);
    EXPECT_FLOAT_EQ(heroSeat.Health->Max, 120.0f);
    EXPECT_EQ(heroSeat.Faction, Faction::Player);
    EXPECT_FLOAT_EQ(heroSeat.Defence.GetValue(DamageType::Explosion), 0.25f);
    EXPECT_TRUE(heroSeat.InArmoredVehicle);
    EXPECT_FALSE(heroSeat.IsDead());
}

// One hit on one kind of seat. The last field tells whether health must fall, the hero's if he
// sits there, otherwise the seat's.
struct ArmourCase
{
    const char* name;
    bool playerSits;
    bool transformer;
    bool armoured;
    DamageType type;
    bool reaches;
};

// Armour keeps out everything but Instant damage, except for a transformer hero, who takes it all.
const ArmourCase ArmourCases[] = {
    {"ArmouredNpcBullet", false, false, true, DamageType::Bullet, false},
    {"ArmouredNpcExplosion", false, false, true, DamageType::Explosion, false},
    {"ArmouredNpcInstant", false, false, true, DamageType::Instant, true},
    {"OpenNpcBullet", false, false, false, DamageType::Bullet, true},
    {"ArmouredHeroBullet", true, false, true, DamageType::Bullet, false},
    {"ArmouredHeroInstant", true, false, true, DamageType::Instant, true},
    {"ArmouredTransformerBullet", true, true, true, DamageType::Bullet, true},
    {"ArmouredTransformerExplosion", true, true, true, DamageType::Explosion, true},
};

// Adds the table's parameter to the common fixture; TEST_P needs both in one class.
class DriverStatusArmour : public DriverStatusTest, public testing::WithParamInterface<ArmourCase>
{
};

TEST_P(DriverStatusArmour, LetsThroughOnlyWhatTheArmourDoesNotStop)
{
    const ArmourCase& row = GetParam();
    player.IsTransformer = row.transformer;
    GameObject& driver = row.playerSits ? player.GetGameObject() : dummy.GetGameObject();
    // The table speaks of armour, Init of vulnerability, hence the negation.
    DriverStatus& status = TakeSeat(driver, !row.armoured);
    // The cast gives both branches a common type, as Player and DriverStatus meet only in
    // HitEntity.
    HitEntity& hurt = row.playerSits ? static_cast<HitEntity&>(player) : status;
    float before = hurt.Health->Current;

    status.OnHit(row.type, nullptr, 10.0f, Vector3::Zero, Vector3::Zero);

    // Compares only whether health fell, not by how much, so the rows do not depend on how the
    // NPC's bullet defence of 0.5 scales the 10 points.
    EXPECT_EQ(hurt.Health->Current < before, row.reaches);
    if (row.playerSits)
    {
        // Holds in rows that reach the hero as well as in those that do not: the seat's copy stays
        // at the 80 taken in Init.
        EXPECT_FLOAT_EQ(status.Health->Current, 80.0f) << "the hero's hits go to the hero, not the seat";
    }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Hits, DriverStatusArmour, testing::ValuesIn(ArmourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverStatusTest, TheHeroDrownsThroughHisSeatAnNpcDriverDoesNot)
{
    runner.Step(); // a frame's delta for the drowning rate
    DriverStatus& heroSeat = TakeSeat(player.GetGameObject(), true);
    heroSeat.Drowning(3.0f, 1.0f);
    // The seat passes the call on, so the hero loses health while the seat's copy stays at 80.
    EXPECT_LT(player.Health->Current, 80.0f);
    EXPECT_FLOAT_EQ(heroSeat.Health->Current, 80.0f);

    DriverStatus& npcSeat = TakeSeat(dummy.GetGameObject(), true);
    // With no player linked the call does nothing, and the NPC's seat keeps its 40.
    npcSeat.Drowning(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(npcSeat.Health->Current, 40.0f);
}

TEST_F(DriverStatusTest, AKilledNpcDriverDiesInHisSeatAndTheSeatGoesBack)
{
    DriverStatus& status = TakeSeat(dummy.GetGameObject(), true);

    // Instant damage of 100 against a health of 40 kills in one hit, and the death comes through
    // OnHit rather than a direct call.
    status.OnHit(DamageType::Instant, nullptr, 100.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_TRUE(status.IsDead());
    EXPECT_TRUE(dummy.DriverDead);
    EXPECT_FALSE(status.GetGameObject().IsActiveInHierarchy()) << "the seat is back in its pool";
}

TEST_F(DriverStatusTest, TheHeroKilledInHisSeatDiesInTheCar)
{
    // Present so that DieInCar has a manager on which to leave its mark, which is read below.
    PlayerDieManager& dieManager = runner.GetScene().CreateGameObject("Die").AddComponent<PlayerDieManager>();
    PlayerInteractionsManager::Instance().inVehicle = true;
    DriverStatus& status = TakeSeat(player.GetGameObject(), true);

    status.OnDie(); // the hero's hits kill the hero, so only a death of the seat itself lands here

    EXPECT_TRUE(dieManager.dieInCar);
    // The dummy never sat in this seat; the check shows that the branch for NPC drivers was not
    // taken.
    EXPECT_FALSE(dummy.DriverDead);
    EXPECT_FALSE(status.GetGameObject().IsActiveInHierarchy()) << "the seat is back in its pool";
}
} // namespace
