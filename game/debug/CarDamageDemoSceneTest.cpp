#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/debug/CarDamageDemoKeys.h"
#include "game/debug/DemoHeroPlacement.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
constexpr float Step = 0.02f;

// The demo's own play: the first car shot every quarter second from the second second on smokes more
// at each stage, catches fire and blows up, leaving a wreck that throws its wheels off and a pushed
// crate; the wreck goes back to its pool five seconds later.
TEST(CarDamageDemoSceneTest, TheShotCarSmokesBurnsAndLeavesAWreckThatGoesAfterFiveSeconds)
{
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDamageDemo");
    runner.Step(2, Step);
    const CarDamageDemoKeys& keys =
        *runner.GetScene().Find("CarDamageDemoKeys")->GetComponent<CarDamageDemoKeys>();
    ASSERT_EQ(keys.Cars().size(), 2u);
    DrivableVehicle& car = *keys.Cars().front().Get();
    VehicleStatus& status = *car.GetVehicleStatus();
    const Vector3 spot = car.GetTransform().GetPosition();
    const Transform& crate =
        runner.GetScene().Find("CarSpots")->GetTransform().Find("Crate")->GetGameObject().GetTransform();
    const Vector3 crateAt = crate.GetPosition();

    std::map<int, SmokeState> stages; // by health, as each shot left it
    GameObject* wreck = nullptr;
    for (int step = 0; step < 300 && !wreck; ++step)
    {
        runner.Step(1, Step);
        if (car.GetGameObject().IsActiveInHierarchy())
            stages[int(status.Health->Current + 0.5f)] = status.GetSmokeState();
        wreck = status.GetDestroyedObject();
    }
    EXPECT_EQ(stages[80], SmokeState::None);
    EXPECT_EQ(stages[60], SmokeState::Low);
    EXPECT_EQ(stages[40], SmokeState::Medium);
    EXPECT_EQ(stages[10], SmokeState::Critical) << "on fire from 20, the first burn at once";
    ASSERT_NE(wreck, nullptr);
    EXPECT_FALSE(car.GetGameObject().IsActiveInHierarchy());
    EXPECT_LT(Vector3::Distance(wreck->GetTransform().GetPosition(), spot), 1.0f);

    runner.Step(100, Step); // 2 s
    EXPECT_GT(Vector3::Distance(crate.GetPosition(), crateAt), 0.3f) << "thrown by the blast";
    const DestroyedCar& destroyed = *wreck->GetComponent<DestroyedCar>();
    ASSERT_EQ(destroyed.StartedTranforms().size(), 2u);
    const Vector3 left = destroyed.StartedTranforms()[0].Object->GetTransform().GetPosition();
    const Vector3 right = destroyed.StartedTranforms()[1].Object->GetTransform().GetPosition();
    EXPECT_GT(Vector3::Distance(left, right), 2.0f) << "both wheels lie apart";
    EXPECT_TRUE(wreck->IsActiveInHierarchy());
    runner.Step(160, Step); // 5.2 s after the death
    EXPECT_FALSE(wreck->IsActiveInHierarchy());
    for (const StartedTranform& started : destroyed.StartedTranforms())
        EXPECT_EQ(started.Object->GetTransform().GetParent(), &wreck->GetTransform());
}

// The keys: I opens the nearest car's right door, which refuses the hero for half the door's time;
// T seats him in the second car, and when that car is destroyed he dies out of it. No key means no AutoPlay.
TEST(CarDamageDemoSceneTest, TheDoorKeyLocksEntryAndTheSeatedHeroDiesOutOfHisDestroyedCar)
{
    HeadlessRunner runner;
    LogCapture log;
    ScriptedInput script(runner.GetRuntime());
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDamageDemo");
    runner.Step(2, Step);
    const CarDamageDemoKeys& keys =
        *runner.GetScene().Find("CarDamageDemoKeys")->GetComponent<CarDamageDemoKeys>();
    ASSERT_EQ(keys.Cars().size(), 2u);
    DrivableVehicle& nearest = *keys.NearestCar();

    const int frame = runner.GetRuntime().GetTime().frameCount;
    script.PressKey(frame + 1, KeyCode::I);
    script.ReleaseKey(frame + 2, KeyCode::I);
    runner.Step(3, Step);
    EXPECT_FALSE(nearest.IsAbleToEnter());
    runner.Step(70, Step); // 1.46 s after the key
    EXPECT_FALSE(nearest.IsAbleToEnter());
    runner.Step(5, Step);
    EXPECT_TRUE(nearest.IsAbleToEnter());
    EXPECT_FLOAT_EQ(keys.Cars()[0]->GetVehicleStatus()->Health->Current, 100.0f) << "no AutoPlay after a key";

    DrivableVehicle& second = *keys.Cars()[1].Get();
    const int later = runner.GetRuntime().GetTime().frameCount;
    script.PressKey(later + 1, KeyCode::T);
    script.ReleaseKey(later + 2, KeyCode::T);
    runner.Step(3, Step);
    Player& hero = *runner.GetScene().Find("Player")->GetComponent<Player>();
    ASSERT_NE(second.GetController(), nullptr);
    ASSERT_TRUE(PlayerInteractionsManager::Instance().inVehicle);
    second.GetVehicleStatus()->Die();
    runner.Step(5, Step);

    EXPECT_TRUE(hero.IsDead());
    EXPECT_FALSE(hero.GetTransform().IsChildOf(second.GetTransform()));
    EXPECT_FALSE(second.GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(PlayerInteractionsManager::Instance().inVehicle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// "Fire": the hero turns to the car nearest him and his pistol shoots it through the crosshair, as his
// own hit; the other car is left whole, and the press stops AutoPlay as any key does.
TEST(CarDamageDemoSceneTest, FireShootsTheNearestCarWithTheHerosPistol)
{
    HeadlessRunner runner;
    LogCapture log;
    ScriptedInput script(runner.GetRuntime());
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDamageDemo");
    runner.Step(2, Step);
    const CarDamageDemoKeys& keys =
        *runner.GetScene().Find("CarDamageDemoKeys")->GetComponent<CarDamageDemoKeys>();
    ASSERT_EQ(keys.Cars().size(), 2u);
    Player& hero = *runner.GetScene().Find("Player")->GetComponent<Player>();
    const auto* gun = dynamic_cast<const RangedWeapon*>(hero.GetWeaponController()->CurrentWeapon.Get());
    ASSERT_NE(gun, nullptr) << "a pistol in hand";
    DrivableVehicle& nearest = *keys.NearestCar();
    DrivableVehicle& other = *(keys.Cars()[0].Get() == &nearest ? keys.Cars()[1] : keys.Cars()[0]).Get();
    VehicleStatus& status = *nearest.GetVehicleStatus();
    // Within a pistol's view of the car, his back to it: the press turns him.
    const Vector3 car = nearest.GetTransform().GetPosition();
    Vector3 away = hero.GetTransform().GetPosition() - car;
    away.y = 0.0f;
    const Vector3 at = car + away.Normalized() * 5.0f;
    PlaceDemoHero(hero, Vector3(at.x, hero.GetTransform().GetPosition().y, at.z),
                  Quaternion::LookRotation(away.Normalized()));
    runner.Step(5, Step);
    ASSERT_EQ(keys.NearestCar(), &nearest);

    const int frame = runner.GetRuntime().GetTime().frameCount;
    script.PressButton(frame + 1, "Fire");
    script.ReleaseButton(frame + 10, "Fire");
    runner.Step(50, Step);

    EXPECT_LT(status.Health->Current, status.Health->Max);
    EXPECT_EQ(status.LastHitOwner.Get(), &hero);
    EXPECT_EQ(status.LastDamageType, DamageType::Bullet);
    runner.Step(150, Step); // past AutoPlay's start
    EXPECT_FLOAT_EQ(other.GetVehicleStatus()->Health->Current, other.GetVehicleStatus()->Health->Max);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

} // namespace
