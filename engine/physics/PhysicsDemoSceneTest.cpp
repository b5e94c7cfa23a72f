#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The demo scene the program shows with --scene PhysicsDemo: six seconds after loading, the crates
// still stand stacked, the ball has rolled off the ramp's foot, and the car has driven forward upright.
TEST(PhysicsDemoSceneTest, SettlesIntoAPlausiblePicture)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("PhysicsDemo");
    runner.Step(300, HeadlessRunner::DefaultDelta);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    Scene& scene = runner.GetScene();
    for (int i = 0; i < 5; ++i)
    {
        GameObject* crate = scene.Find("Stack/Crate " + std::to_string(i + 1));
        ASSERT_NE(crate, nullptr);
        const Vector3 at = crate->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, -6.0f, 0.05f) << i;
        EXPECT_NEAR(at.z, 0.0f, 0.05f) << i;
        EXPECT_NEAR(at.y, 0.5f + float(i), 0.05f) << i;
        EXPECT_GT(crate->GetTransform().GetUp().y, 0.999f) << i;
    }

    GameObject* ball = scene.Find("Ball");
    ASSERT_NE(ball, nullptr);
    const Vector3 ballAt = ball->GetTransform().GetPosition();
    EXPECT_NEAR(ballAt.y, 0.5f, 0.05f); // on the ground
    EXPECT_GT(ballAt.z, 5.0f);          // beyond the ramp's low end
    EXPECT_NEAR(ballAt.x, 8.0f, 0.5f);  // straight down the slope

    GameObject* car = scene.Find("Car");
    ASSERT_NE(car, nullptr);
    const Vector3 carAt = car->GetTransform().GetPosition();
    EXPECT_GT(carAt.z, -20.0f + 10.0f);
    EXPECT_NEAR(carAt.x, 0.0f, 0.5f);
    EXPECT_GT(carAt.y, 0.35f + 0.3f);        // on its springs: wheel radius and wheel drop
    EXPECT_LT(carAt.y, 0.35f + 0.3f + 0.3f); // the suspension's full travel
    EXPECT_GT(car->GetTransform().GetUp().y, 0.98f);
    EXPECT_GT(car->GetComponent<Rigidbody>()->GetVelocity().z, 1.0f);
    for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>())
        EXPECT_TRUE(wheel->IsGrounded()) << wheel->GetName();
}

} // namespace
