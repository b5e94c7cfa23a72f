#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Player.h"
#include "game/character/PowerShield.h"
#include "game/character/StatBar.h"
#include "game/character/SuperKick.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"
#include "game/vehicles/DrivableCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

// The demo the program shows with --scene KickShieldDemo: the street's hero in his bubble under fire,
// and down his lane a citizen, the parked car and, one lane over, a bench.
class KickShieldDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("KickShieldDemo");
        Frames(1);
        GameObject& hero = *runner.GetScene().Find("Player");
        player = hero.GetComponent<Player>();
        shield = hero.GetComponentInChildren<PowerShield>(true);
        kick = hero.GetComponentInChildren<SuperKick>(true);
        bar = runner.GetRuntime().Find("UI/Canvas/Game/ShieldBar")->GetComponent<StatBar>();
        button = kick->SuperKickButton.Get(); // the HUD's hidden button, which a search never finds
    }

    // Steps, counting frames for the script's timetable.
    void Frames(int count)
    {
        runner.Step(count, Step);
        frame += count;
    }

    // Steps until the condition holds, at most frames; whether it came.
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    // Walks him up his lane with W until the kick is ready at a target the test accepts.
    bool WalkUntilReady(const std::function<bool(GameObject&)>& isTarget)
    {
        auto ready = [&] {
            GameObject* target = kick->lastTarget.Get();
            return kick->KickConditions() && target && isTarget(*target);
        };
        script.PressKey(frame, KeyCode::W);
        const bool found = StepUntil(ready, 1500);
        script.ReleaseKey(frame, KeyCode::W);
        Frames(6);
        return found && ready();
    }

    // L, as the desktop's key for the kick.
    void PressL()
    {
        script.PressKey(frame, KeyCode::L);
        script.ReleaseKey(frame + 2, KeyCode::L);
        Frames(1);
    }

    // The hips of the ragdoll lying nearest the point.
    const Rigidbody* NearestRagdollHips(const Vector3& point)
    {
        const Rigidbody* nearest = nullptr;
        for (const HumanoidRagdoll* ragdoll : runner.GetRuntime().FindObjectsOfType<HumanoidRagdoll>())
        {
            const Transform* hips = ragdoll->GetTransform().Find("metarig/hips");
            const Rigidbody* body = hips ? hips->GetGameObject().GetComponent<Rigidbody>() : nullptr;
            if (body && (!nearest || Vector3::Distance(body->GetPosition(), point) <
                                         Vector3::Distance(nearest->GetPosition(), point)))
                nearest = body;
        }
        return nearest;
    }

    float PeakSpeedAlong(const Rigidbody& body, const Vector3& direction, int frames)
    {
        float peak = -1000.0f;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            peak = std::max(peak, Vector3::Dot(body.GetVelocity(), direction));
        }
        return peak;
    }

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"kick-shield-demo"};
    ScriptedInput script{runner.GetRuntime()}; // counts from its own start
    int frame = 0;
    Player* player = nullptr;
    PowerShield* shield = nullptr;
    SuperKick* kick = nullptr;
    StatBar* bar = nullptr;
    GameObject* button = nullptr;
};

TEST_F(KickShieldDemoSceneTest, TheBubbleTakesTenShotsThenTheHeroKicksACitizenACarAndABench)
{
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTransform().GetParent()->GetGameObject().GetName(), "OnGroundControls");
    EXPECT_FALSE(button->IsActiveSelf());
    ASSERT_TRUE(PowerShield::powerShieldIsActive);
    ASSERT_TRUE(bar->GetGameObject().IsActiveInHierarchy());

    std::vector<int> shown;
    for (int shot = 0; shot < 10; ++shot)
    {
        const float before = shield->Health->Current;
        ASSERT_TRUE(StepUntil([&] { return shield->Health->Current < before; }, 80)) << "shot " << shot + 1;
        shown.push_back(static_cast<int>(bar->current + 0.5f));
        EXPECT_FLOAT_EQ(player->Health->Current, 100.0f);
    }
    EXPECT_EQ(shown, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_FALSE(PowerShield::powerShieldIsActive);
    EXPECT_FALSE(shield->MainCollider->IsEnabled());
    EXPECT_FALSE(shield->meshRenderer->IsEnabled());
    EXPECT_FALSE(bar->GetGameObject().IsActiveInHierarchy());
    ASSERT_TRUE(StepUntil([&] { return player->Health->Current < 100.0f; }, 80));
    EXPECT_FLOAT_EQ(player->Health->Current, 90.0f) << "the eleventh shot finds him";
    runner.GetRuntime().Find("ShieldDemoShooter")->SetActive(false);
    // Kicking a citizen is a crime: the street's police answer it with their guns, and the kicks, not
    // that fight, are what is checked from here on.
    player->Immortal = true;

    // The citizen down his lane.
    GameObject* citizen = runner.GetRuntime()
                              .Find("KickTargets/Citizen1Respawner")
                              ->GetComponent<ObjectRespawner>()
                              ->GetControlledObject();
    ASSERT_NE(citizen, nullptr);
    ASSERT_TRUE(WalkUntilReady([&](GameObject& target) { return &target == citizen; }));
    EXPECT_TRUE(button->IsActiveSelf());
    EXPECT_LE(kick->distance, SuperKick::MaxKickDistance);
    const float stamina = player->stats->stamina.Current;
    PressL();
    EXPECT_NEAR(player->stats->stamina.Current, stamina - 50.0f, 0.5f);
    const Vector3 stood = citizen->GetTransform().GetPosition();
    Frames(26);
    EXPECT_FALSE(citizen->IsActiveSelf()) << "0.5 s after the press a ragdoll stands in for it";
    const Rigidbody* hips = NearestRagdollHips(stood);
    ASSERT_NE(hips, nullptr);
    const Vector3 away = hips->GetPosition() - player->GetTransform().GetPosition();
    EXPECT_GT(PeakSpeedAlong(*hips, Vector3(away.x, 0, away.z).Normalized(), 15), 5.0f);
    for (int frame = 0; frame < 100; ++frame) // the rest of the 3 s cool-down
    {
        EXPECT_FALSE(button->IsActiveSelf()) << "frame " << frame;
        Frames(1);
    }

    // The parked car, further up the lane.
    GameObject& car = *runner.GetRuntime().Find("Car");
    ASSERT_TRUE(
        WalkUntilReady([&](GameObject& target) { return target.GetComponentInParent<DrivableCar>(); }));
    PressL();
    Frames(25);
    for (const WheelCollider* wheel : car.GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    const Vector3 ahead = car.GetTransform().GetPosition() - player->GetTransform().GetPosition();
    EXPECT_GT(PeakSpeedAlong(*car.GetComponent<Rigidbody>(), Vector3(ahead.x, 0, ahead.z).Normalized(), 15),
              3.0f);

    // The bench one lane over: he is put in front of it, rested.
    GameObject& bench = *runner.GetRuntime().Find("KickTargets/Bench");
    Frames(150);
    Rigidbody& body = *player->GetComponent<Rigidbody>();
    const Vector3 before = bench.GetTransform().GetPosition() - Vector3(0, 0.25f, 1.3f);
    body.SetPosition(before);
    body.SetRotation(Quaternion::Identity);
    player->GetTransform().SetPositionAndRotation(before, Quaternion::Identity);
    player->stats->stamina.Current = player->stats->stamina.Max; // two kicks have spent it
    ASSERT_TRUE(StepUntil([&] { return kick->KickConditions() && kick->lastTarget.Get() == &bench; }, 100));
    PressL();
    Frames(26);
    EXPECT_TRUE(bench.GetComponent<PseudoDynamicObject>()->IsDynamic());
    const float height = bench.GetTransform().GetPosition().y;
    Frames(10);
    EXPECT_GT(bench.GetTransform().GetPosition().y, height) << "flying";
    // Of the drops only money has its template yet: any other a death asks for says so.
    for (const LogEntry& entry : log.Entries())
        EXPECT_TRUE(entry.level != LogLevel::Error || entry.text.ends_with("prefab not assigned!"))
            << entry.text;
}
} // namespace
