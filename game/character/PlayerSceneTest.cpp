/*
 * Plays the loaded "Game" scene without a window in steps of 0.02 s and checks the hero by what
 * can be observed: position, movement state, ragdoll, camera mode and the error log. Key events
 * are scheduled by frame number, so a test has to know how many frames have been stepped when it
 * presses a key. The long test takes its places from the city's layout instead of fixed
 * coordinates, puts the hero there and lets the keys move him. Its stages build on each other:
 * position, health and camera carry over from one to the next.
 */
#include "engine/animation/Animator.h"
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
#include "game/camera/CameraMode.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/city/CityBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace
{
// A run along a sidewalk over one bench: the approach and the landing beyond are free of buildings
// and of every other prop.
struct BenchRun
{
    Vector3 start;
    Vector3 direction;
    Vector3 bench;
};

// Samples the line every half metre and refuses it when a sample falls within a building's
// footprint widened by 1 m, or within 1.5 m of a prop. The excepted prop is recognised by its
// address, so it must be the element of city.props itself; a copy would be taken for an obstacle.
bool IsFree(const CityLayout& city, const Vector3& from, const Vector3& to, const Prop& except)
{
    const Vector3 line = to - from;
    const float length = line.Magnitude();
    for (float along = 0.0f; along <= length; along += 0.5f)
    {
        const Vector3 at = from + line * (along / length);
        for (const Building& building : city.buildings)
            if (building.footprint.Inset(-1.0f).Contains(at.x, at.z))
                return false;
        // Props are flattened to height 0 because the sampled points lie there too; a raised prop
        // would otherwise seem farther off than it is.
        for (const Prop& prop : city.props)
            if (&prop != &except &&
                Vector3::Distance(Vector3(prop.position.x, 0, prop.position.z), at) < 1.5f)
                return false;
    }
    return true;
}

// Tries every bench from both sides and keeps the clear run whose start is nearest to the given
// point. The result is empty when no bench has a clear run.
std::optional<BenchRun> FindBenchRun(const CityLayout& city, const Vector3& near)
{
    std::optional<BenchRun> best;
    float bestDistance = 0.0f;
    for (const Prop& prop : city.props)
    {
        if (prop.kind != PropKind::Bench)
            continue;
        // The bench's length runs across its yaw: along the sidewalk.
        const float yaw = prop.yaw * 3.14159265f / 180.0f;
        // Yaw 0 gives (1, 0, 0) and yaw 90 gives (0, 0, -1).
        const Vector3 along(std::cos(yaw), 0.0f, -std::sin(yaw));
        const Vector3 bench(prop.position.x, 0.0f, prop.position.z);
        for (const Vector3& direction : {along, along * -1.0f})
        {
            // The test stops the run about 3 m short of the bench, so a start 24 m away leaves
            // some 21 m of running, just over the 20 m it asks for.
            const Vector3 start = bench - direction * 24.0f;
            const float distance = Vector3::Distance(start, near);
            // The distance is compared first, so the sampling is spent only on a run that would
            // become the best. The clear stretches are 22.5 m before the bench and 12.5 m after
            // it.
            if ((!best || distance < bestDistance) && IsFree(city, start, bench - direction * 1.5f, prop) &&
                IsFree(city, bench + direction * 1.5f, bench + direction * 14.0f, prop))
            {
                best = BenchRun{start, direction, bench};
                bestDistance = distance;
            }
        }
    }
    return best;
}
} // namespace

// The hero in the game's own scene, played with the keyboard: W runs him along the way the camera
// looks, Shift sprints, Space jumps.
class PlayerSceneTest : public testing::Test
{
protected:
    // Comes before the test body loads the scene, so what is stored under the persistent path
    // during play lands in this folder, which TearDown deletes.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Vector3 Flat(const Vector3& point) const { return Vector3(point.x, 0.0f, point.z); }

    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("player-scene-" + std::to_string(::getpid()));
    // Declared before the runner, so it is built first and outlives it.
    LogCapture log;
    HeadlessRunner runner;
};

// The city's streets under the keys: a run of 20 m and more down a sidewalk, a jump over a bench in
// the way, a soft landing beyond it; then a roof of 40 m and more, a walk off its edge and a death
// that ends at the hospital.
TEST_F(PlayerSceneTest, HeRunsJumpsABenchAndWalksOffARoof)
{
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("Game");
    // Counts the frames stepped so far. All stepping in this test must go through the lambda
    // below; a direct call to the runner would leave the counter behind and schedule later keys in
    // the past.
    int frame = 30;
    runner.Step(frame, 0.02f);
    auto step = [&](int frames) {
        runner.Step(frames, 0.02f);
        frame += frames;
    };
    // Only schedules the press and the release two frames later; the key takes effect in the steps
    // that follow the call.
    auto tap = [&](KeyCode key) {
        script.PressKey(frame, key);
        script.ReleaseKey(frame + 2, key);
    };
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    Player& player = *hero->GetComponent<Player>();
    Transform& body = hero->GetTransform();
    const Animator& animator = *hero->GetComponent<Animator>();
    const CityLayout& city = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
    const std::optional<BenchRun> run = FindBenchRun(city, body.GetPosition());
    ASSERT_TRUE(run) << "no bench with a clear run to it";

    // Put at the run's start, facing along it; F5 brings the view round behind him.
    body.SetPositionAndRotation(run->start, Quaternion::LookRotation(run->direction));
    step(5);
    tap(KeyCode::F5);
    step(5);
    // Has to come after the F5 tap: W moves him where the camera looks, and with the view
    // elsewhere he would leave the cleared line. The key stays down until after the jump.
    script.PressKey(frame, KeyCode::W);
    const float health = player.Health->Current;
    // The distance left along the run only, so a drift to the side does not count. It starts near
    // 24 and turns negative once he is past the bench.
    float toBench = Vector3::Dot(run->bench - body.GetPosition(), run->direction);
    // 400 steps are 8 s, which bounds the wait if he gets stuck.
    for (int i = 0; i < 400 && toBench > 3.0f;
         ++i, toBench = Vector3::Dot(run->bench - body.GetPosition(), run->direction))
        step(1);
    const float ran = Vector3::Distance(Flat(run->start), Flat(body.GetPosition()));
    EXPECT_GE(ran, 20.0f) << "W ran him down the sidewalk";
    // The second point lies on the planned line level with him, so the distance between the two is
    // his drift to the side.
    EXPECT_LT(Vector3::Distance(Flat(body.GetPosition()), run->bench + run->direction * -toBench), 1.0f)
        << "straight along it";

    // Jumps from about 3 m before the bench with W still held, so that the run carries him over.
    tap(KeyCode::Space);
    float highest = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        step(1);
        highest = std::max(highest, body.GetPosition().y);
    }
    script.ReleaseKey(frame, KeyCode::W);
    step(2);
    EXPECT_GT(highest, 1.5f) << "over the bench's 0.9 m";
    EXPECT_GT(Vector3::Dot(body.GetPosition() - run->bench, run->direction), 2.0f) << "landed beyond it";
    EXPECT_NEAR(body.GetPosition().y, 0.0f, 0.1f);
    EXPECT_EQ(player.GetCurrentRagdoll(), nullptr) << "a soft landing";
    EXPECT_TRUE(hero->GetComponent<AnimationController>()->AnimOnGround());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    // Not less, rather than equal, since his health may regenerate on the way.
    EXPECT_GE(player.Health->Current, health);

    // The tallest roof, from its middle towards its nearest edge.
    const Building* roof = nullptr;
    for (const Building& building : city.buildings)
        if (!roof || building.height > roof->height)
            roof = &building;
    ASSERT_NE(roof, nullptr);
    ASSERT_GE(roof->height, 40.0f);
    const GroundRect& top = roof->footprint;
    const Vector3 middle(top.CenterX(), roof->height, top.CenterZ());
    // Walks across the shorter side: on a roof 20 m wide and 30 m deep the edge is 10 m from the
    // middle instead of 15.
    const Vector3 edge = top.Width() < top.Depth() ? Vector3::Right : Vector3::Forward;
    body.SetPositionAndRotation(middle, Quaternion::LookRotation(edge));
    step(10);
    EXPECT_NEAR(body.GetPosition().y, roof->height, 0.1f) << "he stands on the roof";
    tap(KeyCode::F5);
    step(5);
    script.PressKey(frame, KeyCode::W);
    // Being 5 m below the roof proves that he left it. The cap of 500 steps gives him 10 s to get
    // there.
    for (int i = 0; i < 500 && body.GetPosition().y > roof->height - 5.0f; ++i)
        step(1);
    const Vector3 over = body.GetPosition();
    EXPECT_LT(over.y, roof->height - 5.0f) << "he walked off the edge";
    EXPECT_FALSE(top.Contains(over.x, over.z)) << "and fell beside the building, not into it";
    EXPECT_FALSE(player.Dead);

    // Down in the street he is shot dead: he lies as a ragdoll under the dead camera, and within 5 s
    // he stands at the hospital, healed, with the camera behind him again.
    script.ReleaseKey(frame, KeyCode::W);
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    // Ends at the landing or at his death, whichever comes first.
    for (int i = 0; i < 300 && !player.Dead && !driver.AnimOnGround(); ++i)
        step(1);
    step(5);
    // The fall may already have killed him. Calling Die() only on a survivor gives the checks
    // below the same starting point either way.
    if (!player.Dead)
        player.Die();
    step(1);
    ASSERT_TRUE(player.Dead);
    CameraManager& camera = CameraManager::Instance();
    EXPECT_NE(player.GetCurrentRagdoll(), nullptr);
    EXPECT_FALSE(hero->IsActiveSelf()) << "the ragdoll lies in his place";
    ASSERT_NE(camera.GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(camera.GetCurrentCameraMode()->GetType(), CameraMode::Type::Dead);
    const Vector3 hospital = runner.GetRuntime().Find("HospitalRessurectPoint")->GetTransform().GetPosition();
    int waited = 0;
    // Waits for both conditions, as being alive again and standing at the hospital need not happen
    // in the same step. 250 steps are the 5 s allowed, and the counter reaches 250 only when they
    // run out.
    for (; waited < 250 && (player.Dead || Vector3::Distance(Flat(body.GetPosition()), Flat(hospital)) > 0.5f);
         ++waited)
        step(1);
    EXPECT_LT(waited, 250) << "standing again within 5 s";
    step(100); // the camera's blend back behind him
    EXPECT_TRUE(hero->IsActiveSelf());
    EXPECT_LT(Vector3::Distance(Flat(body.GetPosition()), Flat(hospital)), 0.5f);
    EXPECT_NEAR(body.GetPosition().y, hospital.y, 0.2f);
    EXPECT_FLOAT_EQ(player.Health->Current, player.Health->Max);
    EXPECT_EQ(camera.GetCurrentCameraMode()->GetType(), CameraMode::Type::ThirdPerson);
    const Transform& eye = camera.GetCamera()->GetTransform();
    // A dot product above 0.7 means the two flat directions differ by less than about 46 degrees.
    EXPECT_GT(Vector3::Dot(Flat(eye.GetForward()).Normalized(), Flat(body.GetForward()).Normalized()), 0.7f)
        << "the camera looks past his back";
    // Above 0.8 he is within about 37 degrees of the centre of the view, so the camera is not
    // merely turned his way but has him in front of it.
    EXPECT_GT(Vector3::Dot((body.GetPosition() - eye.GetPosition()).Normalized(), eye.GetForward()), 0.8f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// Uses fixed frame numbers instead of a counter: each offset from setUp has to match the steps run
// before it. Changing the length of a stretch means changing the offsets after it.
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
    // Frame 130, which is where the 30 steps of set-up and the two stretches of 50 have led.
    script.PressKey(setUp + 100, KeyCode::LeftShift);
    runner.Step(50, 0.02f);
    EXPECT_EQ(player.State(), MoveState::Sprint);
    const float sprint = Vector3::Distance(Flat(sprintStart), Flat(body.GetPosition()));
    // The run lasted two seconds, so half of it is one second's distance. After a run of 10 m the
    // sprint has to cover more than 5.5 m.
    EXPECT_GT(sprint, run / 2.0f * 1.1f) << "a second of sprint outruns a second of running";
    script.ReleaseKey(setUp + 150, KeyCode::LeftShift);
    script.ReleaseKey(setUp + 150, KeyCode::W);

    // Frame 200, twenty frames after W and Shift are let go.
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
