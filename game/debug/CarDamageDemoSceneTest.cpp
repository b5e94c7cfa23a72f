#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/debug/CarDamageDemoKeys.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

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
    const Transform& crate = runner.GetScene().Find("CarSpots")->GetTransform().Find("Crate")->GetGameObject().GetTransform();
    const Vector3 crateAt = crate.GetPosition();

    std::map<int, SmokeState> stages; // by health, as each shot left it
    GameObject* wreck = nullptr;
    for (int step = 0; step < 300 && !wreck; ++step)
    {
        runner.Step(1, Step);
        if (car.GetGameObject().IsActiveInHierarchy())
            stages[int(status.Health.Current + 0.5f)] = status.GetSmokeState();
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
} // namespace
