#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Config.h"
#include "game/city/CityBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// Walks the hero straight on at walking pace, facing the way it goes, once per physics step.
class StreetWalker : public Component
{
public:
    Vector3 direction = Vector3::Forward;
    float speed = 1.5f; // m/s

protected:
    void OnFixedUpdate() override
    {
        Transform& body = GetTransform();
        body.SetPositionAndRotation(body.GetPosition() + direction * (speed * 0.02f),
                                    Quaternion::LookRotation(direction));
    }
};

float HeadingOf(const Vector3& forward)
{
    return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
}

// Free of buildings for the length of the walk, half a metre to either side.
bool IsClear(const CityLayout& city, const Vector3& from, const Vector3& direction, float length)
{
    for (float along = 0.0f; along <= length; along += 1.0f)
    {
        const Vector3 at = from + direction * along;
        for (const Building& building : city.buildings)
            if (building.footprint.Inset(-0.5f).Contains(at.x, at.z))
                return false;
    }
    return true;
}
} // namespace

class GameCameraSceneTest : public testing::Test
{
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-camera-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};

// The hero walks down a street; the player swings the view round into the facades beside him and
// lets go. The camera never stands inside a building, swings back behind him by itself, and after
// he turns a corner F5 puts it straight behind him.
TEST_F(GameCameraSceneTest, TheCameraStaysOutOfBuildingsReturnsBehindTheHeroAndResetsOnF5)
{
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("Game");
    const int setUpFrames = 30;
    runner.Step(setUpFrames, 0.02f);
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    if (Rigidbody* body = hero->GetComponent<Rigidbody>())
        body->SetKinematic(true);
    const CityLayout& city = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
    // Beside a facade: 1.2 m out from a building's west side, walking north along it.
    const Vector3 start = hero->GetTransform().GetPosition();
    const Vector3 street = Vector3::Forward;
    Vector3 path;
    float bestDistance = Mathf::Infinity;
    for (const Building& building : city.buildings)
    {
        const Vector3 from(building.footprint.minX - 1.2f, 0.0f, building.footprint.minZ + 1.0f);
        const float distance = Vector3::Distance(from, start);
        if (building.footprint.Depth() >= 20.0f && building.height > 4.0f && distance < bestDistance &&
            IsClear(city, from, street, building.footprint.Depth() - 2.0f))
        {
            bestDistance = distance;
            path = from;
        }
    }
    ASSERT_LT(bestDistance, Mathf::Infinity) << "no facade to walk along";
    hero->GetTransform().SetPositionAndRotation(path, Quaternion::Identity);
    StreetWalker& walker = hero->AddComponent<StreetWalker>();
    walker.direction = street;
    Transform& eye = CameraManager::Instance().GetCamera()->GetTransform();

    // Taps of the left arrow: a slow swing through a whole turn, across both sides of the street.
    int frame = 0;
    for (int tap = 0; tap < 160; ++tap)
    {
        script.PressKey(setUpFrames + tap * 3, KeyCode::LeftArrow);
        script.ReleaseKey(setUpFrames + tap * 3 + 1, KeyCode::LeftArrow);
    }
    CameraMode& mode = *CameraManager::Instance().GetCurrentCameraMode();
    // The hero's own view, from the scene's document: farther and higher than the built-in table.
    EXPECT_FLOAT_EQ(mode.Configuration()->GetFloat("Default", "Distance"), 4.0f);
    EXPECT_FLOAT_EQ(mode.Configuration()->GetVector3("Default", "TargetOffset").y, 1.5f);
    float nearest = mode.GetTargetDistance();
    auto stepChecked = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame)
        {
            runner.Step(0.02f);
            nearest = std::min(nearest, mode.GetTargetDistance());
            const Vector3 at = eye.GetPosition();
            for (const Building& building : city.buildings)
                ASSERT_FALSE(building.footprint.Contains(at.x, at.z) && at.y < building.height)
                    << "inside a building at frame " << frame << ", camera " << at;
        }
    };
    stepChecked(480);
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_LT(nearest, 1.5f) << "the swing met a facade";
    stepChecked(200); // the return behind the hero, a second after the last tap
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_NEAR(HeadingOf(eye.GetForward()), HeadingOf(street), 10.0f);

    walker.direction = Vector3(street.z, 0.0f, -street.x); // round the corner, to the right
    stepChecked(20);
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_GT(std::abs(Mathf::DeltaAngle(HeadingOf(eye.GetForward()), HeadingOf(walker.direction))), 45.0f)
        << "the camera does not turn the corner by itself";
    script.PressKey(setUpFrames + frame, KeyCode::F5); // the script counts from its own start
    script.ReleaseKey(setUpFrames + frame + 2, KeyCode::F5);
    stepChecked(3);
    EXPECT_NEAR(Mathf::DeltaAngle(HeadingOf(eye.GetForward()), HeadingOf(walker.direction)), 0.0f, 1.0f);
}
