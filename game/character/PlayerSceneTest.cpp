#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

// The hero in the game's own scene, played with the keyboard: W runs him along the way the camera
// looks, Shift sprints, Space jumps.
class PlayerSceneTest : public testing::Test
{
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Vector3 Flat(const Vector3& point) const { return Vector3(point.x, 0.0f, point.z); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("player-scene-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
};

TEST_F(PlayerSceneTest, TheKeysRunSprintAndJumpHim)
{
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("Game");
    const int setUp = 30;
    runner.Step(setUp, 0.02f);
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    Player& player = *hero->GetComponent<Player>();
    Transform& body = hero->GetTransform();

    const Vector3 start = body.GetPosition();
    script.PressKey(setUp, KeyCode::W);
    runner.Step(50, 0.02f);
    runner.Step(50, 0.02f);
    const float run = Vector3::Distance(Flat(start), Flat(body.GetPosition()));
    EXPECT_GT(run, 4.0f) << "two seconds of W";
    EXPECT_EQ(player.State(), MoveState::Default);
    const Transform& eye = CameraManager::Instance().GetCamera()->GetTransform();
    EXPECT_LT(Vector3::Distance(eye.GetPosition(), body.GetPosition()), 10.0f) << "the camera came along";
    EXPECT_GT(Vector3::Dot(body.GetPosition() - start, eye.GetForward()), 0.0f) << "he ran the way it looks";

    const Vector3 sprintStart = body.GetPosition();
    script.PressKey(setUp + 100, KeyCode::LeftShift);
    runner.Step(50, 0.02f);
    EXPECT_EQ(player.State(), MoveState::Sprint);
    const float sprint = Vector3::Distance(Flat(sprintStart), Flat(body.GetPosition()));
    EXPECT_GT(sprint, run / 2.0f * 1.1f) << "a second of sprint outruns a second of running";
    script.ReleaseKey(setUp + 150, KeyCode::LeftShift);
    script.ReleaseKey(setUp + 150, KeyCode::W);

    script.PressKey(setUp + 170, KeyCode::Space);
    script.ReleaseKey(setUp + 172, KeyCode::Space); // a tap: no charge to speak of
    runner.Step(30, 0.02f);
    const float ground = body.GetPosition().y;
    float highest = ground;
    for (int step = 0; step < 200; ++step) // up, and down again within four seconds
    {
        runner.Step(0.02f);
        highest = std::max(highest, body.GetPosition().y);
    }
    EXPECT_GT(highest - ground, 0.5f) << "Space jumped him";
    EXPECT_TRUE(hero->GetComponent<AnimationController>()->AnimOnGround()) << "and he landed";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
