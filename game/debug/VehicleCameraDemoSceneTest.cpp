#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/debug/VehicleCameraDemoKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

class VehicleCameraDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("VehicleCameraDemo");
        runner.Step(2, 0.02f);
        keys = runner.GetRuntime().FindObjectOfType<VehicleCameraDemoKeys>();
        ASSERT_NE(keys, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Transform& Eye() { return CameraManager::Instance().GetCamera()->GetTransform(); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vehicle-camera-demo-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    VehicleCameraDemoKeys* keys = nullptr;
};

// 10 s level, then the 30° dive: two seconds into it the view looks 30° down.
TEST_F(VehicleCameraDemoSceneTest, TheGlidersViewLooksDownItsDive)
{
    LogCapture log;
    keys->Select(2);
    runner.Step(600, 0.02f);
    const float pitch = std::asin(-Eye().GetForward().y) * Mathf::Rad2Deg;
    EXPECT_NEAR(pitch, 30.0f, 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The jet's view stands at its anchor through the climb (within the step it flew since the camera
// placed itself) and rolls with it.
TEST_F(VehicleCameraDemoSceneTest, TheJetsViewFollowsItsAnchorAndRoll)
{
    LogCapture log;
    keys->Select(3);
    const Transform& jet = *keys->Jet.Get();
    const Transform* anchor = jet.Find("CameraTarget");
    ASSERT_NE(anchor, nullptr);
    const float stepTravel = 40.0f * 0.02f;
    // Measured from the jet's own view, once the blend from the view before has ended.
    int frame = 0;
    for (; frame < 100 && CameraManager::Instance().IsInTransition(); ++frame)
        runner.Step(0.02f);
    ASSERT_FALSE(CameraManager::Instance().IsInTransition());
    for (; frame < 500; ++frame) // into the middle of the roll
    {
        runner.Step(0.02f);
        const Vector3 at = anchor->GetPosition();
        ASSERT_LT(Vector2(Eye().GetPosition().x - at.x, Eye().GetPosition().z - at.z).Magnitude(),
                  stepTravel + 0.01f)
            << "frame " << frame;
    }
    ASSERT_NEAR(Mathf::DeltaAngle(jet.GetEulerAngles().z, 45.0f), 0.0f, 0.1f) << "the path's roll";
    EXPECT_NEAR(Mathf::DeltaAngle(Eye().GetEulerAngles().z, 45.0f), 0.0f, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
