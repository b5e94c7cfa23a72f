/*
 * Drops money into a headless scene through the manager and checks what becomes of it: where it
 * lies, whose touch takes it and when it goes back to the pool. The fixture supplies scene,
 * profile store and pool, and each test creates the manager itself once its templates and
 * surroundings are ready. Touches are made by placing a body on the drop and stepping physics,
 * after which the tests compare the drop's active state, the manager's dropped and taken records,
 * the shown lines and the player's money.
 */
#include "game/economy/PickUpManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterSensor.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/MoneyPickup.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class PickUpManagerTest : public testing::Test
{
protected:
    // The scene's manager with the game's money template, or with the given templates instead.
    PickUpManager& Manager(std::vector<Ref<GameObject>> pickups = {&MoneyTemplate()})
    {
        // The object stays inactive while the component is added, so Pickups is filled before the
        // object is first switched on.
        GameObject& object = runner.GetScene().CreateGameObject("PickUpManager");
        object.SetActive(false);
        PickUpManager& manager = object.AddComponent<PickUpManager>();
        manager.Pickups = std::move(pickups);
        object.SetActive(true);
        return manager;
    }

    static GameObject& MoneyTemplate() { return Templates::Find("MoneyPickup")->GetRoot(); }

    // A body that walks into whatever lies at the point in the next physics step.
    GameObject& Visitor(const char* name, const Vector3& at)
    {
        GameObject& body = runner.GetScene().CreateGameObject(name);
        body.GetTransform().SetPosition(at + Vector3(0, 0.5f, 0));
        body.AddComponent<Rigidbody>().SetKinematic(true);
        body.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
        return body;
    }

    // Members are built in this order: pools needs the runner's scene, so runner has to stay above
    // it.
    HeadlessRunner runner;
    TestProfileStore store{"pickups"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
};

TEST_F(PickUpManagerTest, MoneyLiesWhereAskedAndTheTwentyFirstDropSendsTheOldestBack)
{
    PickUpManager& manager = Manager();
    // The x of each drop equals its index, so in an oldest-first list entry 7 has to lie at x = 7.
    for (int i = 0; i < 20; ++i)
        manager.GenerateMoneyOnPoint(Vector3(static_cast<float>(i), 0, 3));
    // A snapshot by value: it keeps pointing at the first twenty after the next drop changes the
    // manager's list. Reading first[0] later works because the returned drop is switched off and
    // not destroyed.
    const std::vector<PickUp*> first = manager.DroppedPickups();
    ASSERT_EQ(first.size(), 20u);
    EXPECT_NE(dynamic_cast<MoneyPickup*>(first[7]), nullptr);
    EXPECT_EQ(first[7]->GetTransform().GetPosition(), Vector3(7, 0, 3));
    EXPECT_EQ(first[7]->GetTransform().GetRotation(), Quaternion::Identity);

    manager.GenerateMoneyOnPoint(Vector3(0, 0, 9));

    const std::vector<PickUp*> now = manager.DroppedPickups();
    ASSERT_EQ(now.size(), 20u);
    EXPECT_FALSE(first[0]->GetGameObject().IsActiveInHierarchy()) << "the oldest went back";
    EXPECT_TRUE(manager.PickupWasTaked(first[0])) << "so its respawner would start its time";
    EXPECT_EQ(now.front(), first[1]);
    EXPECT_EQ(now.back()->GetTransform().GetPosition(), Vector3(0, 0, 9));
    EXPECT_FALSE(manager.PickupWasTaked(now.back()));
}

// A scene without a money template, or with only other things listed, drops nothing and says so.
TEST_F(PickUpManagerTest, WithoutAMoneyTemplateNothingIsDropped)
{
    // A listed object without a money pickup, so the list isn't empty but holds nothing to drop as
    // money.
    GameObject& crate = runner.GetScene().CreateGameObject("Crate");
    crate.SetActive(false);
    PickUpManager& manager = Manager({&crate});
    // Capturing starts after the setup, so the error comes from the request and not from creating
    // the manager.
    LogCapture log;

    manager.GenerateMoneyOnPoint(Vector3::Zero);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pickup Money not assigned!"));
    EXPECT_TRUE(manager.DroppedPickups().empty());
}

// Which touch takes a money drop: the hero's sensor and a car the hero drives do; a car someone else
// drives and a body without either do not. A VIP level of 5 pays half as much again as the line shows.
struct TouchCase
{
    const char* name;
    bool heroSensor;
    bool vehicle;
    Faction vehicleFaction;
    bool taken;
};

const TouchCase TouchCases[] = {
    {"TheHerosSensor", true, false, Faction::NoneFaction, true},
    {"ACarTheHeroDrives", false, true, Faction::Player, true},
    {"ACarSomeoneElseDrives", false, true, Faction::Civilian, false},
    {"AnyOtherBody", false, false, Faction::NoneFaction, false},
};

class PickUpTouch : public PickUpManagerTest, public testing::WithParamInterface<TouchCase>
{
};

TEST_P(PickUpTouch, TakesOnlyForTheHero)
{
    const TouchCase& row = GetParam();
    runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    // Needs the manager from the line before, as the static setters go to the live instance. Level
    // 5 times the money multiplier of 10 percent gives a bonus of 50 percent.
    PlayerInfoManager::SetVipLevel(5);
    const int money = PlayerInfoManager::Money();
    PickUpManager& manager = Manager();
    manager.GenerateMoneyOnPoint(Vector3(2, 0, 2));
    ASSERT_EQ(manager.DroppedPickups().size(), 1u);
    PickUp& pickup = *manager.DroppedPickups().front();
    runner.StepPhysics(2);

    GameObject& body = Visitor("Body", Vector3(2, 0, 2));
    if (row.heroSensor)
        body.AddComponent<CharacterSensor>();
    if (row.vehicle)
    {
        GameObject& car = runner.GetScene().CreateGameObject("Car");
        // Body and status end up as siblings under the car, so the driver's faction has to be
        // found by way of their common parent.
        body.GetTransform().SetParent(&car.GetTransform(), true);
        GameObject& status = runner.GetScene().CreateGameObject("Status");
        status.GetTransform().SetParent(&car.GetTransform(), false);
        status.AddComponent<VehicleStatus>().Faction = row.vehicleFaction;
    }
    runner.StepPhysics(2);

    const auto& lines = InGameLogManager::Instance().GetLines();
    EXPECT_EQ(pickup.GetGameObject().IsActiveInHierarchy(), !row.taken);
    EXPECT_EQ(manager.PickupWasTaked(&pickup), row.taken);
    EXPECT_EQ(manager.DroppedPickups().empty(), row.taken);
    if (!row.taken)
    {
        EXPECT_EQ(PlayerInfoManager::Money(), money);
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u) << "taken once";
    EXPECT_EQ(lines[0].first, MessageType::Money);
    const int shown = std::stoi(lines[0].second);
    EXPECT_GE(shown, PickUpManager::MinMoney);
    EXPECT_LE(shown, PickUpManager::MaxMoney);
    // The line shows the amount without the bonus. Whole-number halving matches the truncated sum:
    // 95 shown gives 95 + 47 = 142, and 95 + 47.5 = 142.5 is cut to the same.
    EXPECT_EQ(PlayerInfoManager::Money(), money + shown + shown / 2);
}

// gtest accepts just letters, digits and underscores in these names, so a row's name must hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Touches, PickUpTouch, testing::ValuesIn(TouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene without the player's values cannot pay him: the notes stay for when it can.
TEST_F(PickUpManagerTest, WithoutThePlayersValuesTheMoneyStaysWhereItLies)
{
    // No PlayerInfoManager is created here, which is the condition under test.
    PickUpManager& manager = Manager();
    manager.GenerateMoneyOnPoint(Vector3(2, 0, 2));
    PickUp& pickup = *manager.DroppedPickups().front();
    runner.StepPhysics(2);
    LogCapture log;

    Visitor("Hero", Vector3(2, 0, 2)).AddComponent<CharacterSensor>();
    runner.StepPhysics(2);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "no player values in the scene"));
    EXPECT_TRUE(pickup.GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(manager.PickupWasTaked(&pickup));
}

// Out of the live sectors it goes back at its next look, without counting as taken; the same copy
// dropped again is one drop, not two.
TEST_F(PickUpManagerTest, ADropOutsideTheLiveSectorsGoesBackUntaken)
{
    GameObject& viewer = runner.GetScene().CreateGameObject("Viewer");
    viewer.SetTag(Camera::MainCameraTag);
    viewer.AddComponent<Camera>();
    viewer.GetTransform().SetPosition(Vector3(50, 0, 50));
    SectorManager& grid = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    const Vector3 outside(-150, 0, 50);
    // Guards the premise: were this point live, the drop would have no reason to go back and the
    // checks below would mean nothing.
    ASSERT_FALSE(grid.IsInActiveSector(outside));
    PickUpManager& manager = Manager();
    manager.GenerateMoneyOnPoint(outside);
    PickUp& pickup = *manager.DroppedPickups().front();

    // Enough steps of 0.02 to fill one slow-update period, by whose end the drop has looked at its
    // sector.
    runner.StepPhysics(static_cast<int>(PickUp::SlowUpdatePeriod / 0.02f));

    EXPECT_FALSE(pickup.GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(manager.PickupWasTaked(&pickup));

    manager.GenerateMoneyOnPoint(Vector3(50, 0, 50));
    ASSERT_EQ(manager.DroppedPickups().size(), 1u) << "the pool lent the same copy again";
    // The same address proves the reuse; with a fresh copy, the count of one would say nothing
    // about a double entry.
    EXPECT_EQ(manager.DroppedPickups().front(), &pickup);
}
} // namespace
