#include "engine/app/HeadlessRunner.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Config.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/city/CityBuilder.h"
#include "game/core/TestProfileStore.h"
#include "game/debug/FlightDemoStart.h"
#include "game/economy/StatsManager.h"
#include "game/ui/DangerIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace
{
constexpr float Step = 0.02f;

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

// The flight demo as the program shows it, but left on the street where the game starts him: the
// demo's own start, which lifts him into the air, is switched off so each test takes off itself.
class FlightDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        JsonValue document = JsonReader::Read(AssetFiles::ReadText("scenes/FlightDemo.json").value_or("")).value;
        bool found = false;
        if (JsonValue* objects = document.Find("objects"))
            for (JsonValue& root : objects->Items())
                if (const JsonValue* name = root.Find("name"); name && name->GetString() == "Player")
                    if (JsonValue* components = root.Find("components"))
                        for (JsonValue& component : components->Items())
                            if (const JsonValue* type = component.Find("type");
                                type && type->GetString() == "FlightDemoStart")
                            {
                                component.Set("enabled", JsonValue(false));
                                found = true;
                            }
        ASSERT_TRUE(found) << "the demo starts him in the air";
        SceneManager::Get().LoadSceneFromDocument("FlightDemo", std::move(document));
        Frames(30);
        hero = runner.GetRuntime().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        player = hero->GetComponent<Player>();
        driver = hero->GetComponent<AnimationController>();
        body = hero->GetComponent<Rigidbody>();
        capsule = hero->GetComponent<CapsuleCollider>();
        city = &runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
        ASSERT_TRUE(driver->UseSuperFly && driver->useSuperheroLandings);
    }

    void Frames(int count)
    {
        runner.Step(count, Step);
        frame += count;
    }
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Frames(1);
        return condition();
    }
    void Tap(KeyCode key)
    {
        script.PressKey(frame, key);
        script.ReleaseKey(frame + 2, key);
    }
    void Hold(KeyCode key) { script.PressKey(frame, key); }
    void Release(KeyCode key) { script.ReleaseKey(frame, key); }

    // Put where the test wants him, still, facing that way; the view swings round behind him.
    void PlaceAt(const Vector3& position, const Vector3& facing)
    {
        body->SetPosition(position);
        body->SetRotation(Quaternion::LookRotation(Flat(facing).Normalized()));
        hero->GetTransform().SetPositionAndRotation(position, Quaternion::LookRotation(Flat(facing).Normalized()));
        body->SetVelocity(Vector3::Zero);
    }

    const Transform& Eye() const { return CameraManager::Instance().GetCamera()->GetTransform(); }
    const std::string& CameraConfig() const
    {
        return CameraManager::Instance().GetCurrentCameraMode()->Configuration()->GetCurrentMode();
    }
    CameraMode::Type CameraType() const { return CameraManager::Instance().GetCurrentCameraMode()->GetType(); }
    bool Shown(const char* path)
    {
        const GameObject* object = runner.GetRuntime().Find(path);
        return object && object->IsActiveInHierarchy();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("flight-demo-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"flight-demo"};
    ScriptedInput script{runner.GetRuntime()};
    GameObject* hero = nullptr;
    Player* player = nullptr;
    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    const CityLayout* city = nullptr;
    int frame = 0;
};

// V takes him off the street at once, into the flight's camera set and controls, and V again sets
// him down with his drag, upright capsule and knock-down holds as they were.
TEST_F(FlightDemoSceneTest, TheFlyKeyTakesHimOffAndSetsHimDown)
{
    const float drag = body->GetDrag();
    const int collisionHolds = player->RDCollInvulHolds();
    const int explosionHolds = player->RDExpInvulHolds();
    ASSERT_FALSE(driver->IsSuperFlying());
    Tap(KeyCode::V);
    EXPECT_TRUE(StepUntil([&] { return driver->IsSuperFlying(); }, 5)) << "within 0.1 s";
    Frames(2);
    EXPECT_EQ(CameraConfig(), "SuperFly");
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/FlyControls"));
    EXPECT_FALSE(Shown("UI/Canvas/Game/Controls/Character/OnGroundControls"));
    EXPECT_FLOAT_EQ(body->GetDrag(), 1.0f);

    Frames(60); // past the fly buttons' second
    Tap(KeyCode::V);
    EXPECT_TRUE(StepUntil([&] { return !driver->IsSuperFlying(); }, 5));
    Frames(30);
    EXPECT_TRUE(driver->AnimOnGround());
    EXPECT_FLOAT_EQ(body->GetDrag(), drag);
    EXPECT_EQ(capsule->GetDirection(), 1);
    EXPECT_EQ(player->RDCollInvulHolds(), collisionHolds);
    EXPECT_EQ(player->RDExpInvulHolds(), explosionHolds);
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/OnGroundControls"));
    EXPECT_EQ(CameraConfig(), "Default");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// As the program shows it: the demo's start lifts him over the roofs, where he hovers in the flight's
// controls and camera set, the fly buttons shown.
TEST(FlightDemoOpening, HeHoversOverTheRooftops)
{
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"flight-demo-opening"};
    SceneManager::Get().LoadScene("FlightDemo");
    runner.Step(1, Step);
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const Marker* marker = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout().FindMarker("PlayerStart");
    ASSERT_NE(marker, nullptr);
    const Vector3 start = marker->position;
    const float street = start.y;
    runner.Step(150, Step);
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    EXPECT_TRUE(driver.IsSuperFlying());
    const float altitude = hero->GetComponent<FlightDemoStart>()->Altitude;
    EXPECT_NEAR(hero->GetTransform().GetPosition().y, street + altitude, 0.1f);
    EXPECT_LT(Vector3::Distance(Flat(hero->GetTransform().GetPosition()), Flat(start)), 0.1f) << "still";
    EXPECT_LT(street + altitude, driver.MaxHigh) << "no danger over the roofs";
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hover"));
    EXPECT_EQ(CameraManager::Instance().GetCurrentCameraMode()->Configuration()->GetCurrentMode(), "SuperFly");
    EXPECT_TRUE(runner.GetRuntime().Find("UI/Canvas/Game/Controls/Character/FlyControls")->IsActiveSelf());
    EXPECT_TRUE(runner.GetRuntime().Find("UI/Canvas/Game/Controls/Character/FlyControls/Fly")->IsActiveInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
} // namespace
