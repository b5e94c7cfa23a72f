#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/debug/TargetingDemoDriver.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr float Step = 0.02f;

Vector3 Flat(const Vector3& screen)
{
    return Vector3(screen.x, screen.y, 0.0f);
}

// The demo the program shows with --scene TargetingDemo. Its driver is stopped unless a test wants
// it: the tests aim the hero themselves.
class TargetingDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("TargetingDemo");
        runner.Step(1, Step);
        driver = runner.GetRuntime().Find("TargetingDemoDriver")->GetComponent<TargetingDemoDriver>();
        driver->SetEnabled(false);
        hero = runner.GetRuntime().Find("Player")->GetComponent<Player>();
        aiming = TargetManager::Instance();
        ASSERT_NE(aiming, nullptr);
        image = aiming->CrosshairImage.Get();
        ASSERT_NE(image, nullptr);
    }

    HitEntity& Entity(const char* name) { return *runner.GetRuntime().Find(name)->GetComponent<HitEntity>(); }
    Transform& Body(const char* name) { return runner.GetRuntime().Find(name)->GetTransform(); }
    Camera& View() { return *aiming->GetCamera(); }
    Vector3 ImageOnScreen() const
    {
        const Vector2 at = image->GetComponent<RectTransform>()->GetScreenPosition();
        return Vector3(at.x, at.y, 0.0f);
    }

    // Turns the hero to the target with the view straight behind him.
    void Face(const Transform& target)
    {
        Transform& body = hero->GetTransform();
        Vector3 line = target.GetPosition() - body.GetPosition();
        line.y = 0.0f;
        body.SetRotation(Quaternion::LookRotation(line.Normalized()));
        for (int frame = 0; frame < 5; ++frame)
        {
            CameraManager::Instance().GetCurrentCameraMode()->Reset();
            runner.Step(1, Step);
        }
    }

    // The player's shot through the crosshair where it stands, read before the next cast.
    const CastResult& Shoot()
    {
        auto* gun = dynamic_cast<RangedWeapon*>(hero->GetComponent<WeaponController>()->CurrentWeapon.Get());
        Vector3 direction;
        return aiming->ShootFromCamera(hero, Vector3::Zero, direction, 0.0f, gun, true);
    }

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"targeting-demo"};
    TargetingDemoDriver* driver = nullptr;
    Player* hero = nullptr;
    TargetManager* aiming = nullptr;
    UIImage* image = nullptr;
};

// The hero starts facing the gang dummy: it is taken within half a second, the crosshair turns red
// and glides onto its chest, and the fire button there hurts it.
TEST_F(TargetingDemoSceneTest, TheDummyUnderTheHomeIsTakenAndTheCrosshairSettlesOnItsChest)
{
    HitEntity& dummy = Entity("GangDummy");
    const Vector2 homeAt = aiming->CrosshairStart->GetScreenPosition();
    const Vector3 home(homeAt.x, homeAt.y, 0.0f);
    runner.Step(25, Step);
    ASSERT_EQ(aiming->AutoAimTarget.Get(), &dummy.GetTransform()) << "within 0.5 s";

    runner.Step(125, Step); // 3 s in all
    EXPECT_EQ(image->GetColor(), Color::Red);
    const Vector3 chest =
        Flat(View().WorldToScreenPoint(dummy.GetTransform().GetPosition() + dummy.NPCShootVectorOffset()));
    EXPECT_LE(Vector3::Distance(ImageOnScreen(), chest), 0.1f * Vector3::Distance(home, chest))
        << "90 % of the way from the home to the chest";

    ScriptedInput script(runner.GetRuntime());
    script.PressButton(151, "Fire");
    script.ReleaseButton(166, "Fire");
    runner.Step(40, Step);
    EXPECT_LT(dummy.Health->Current, dummy.Health->Max);
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

struct ShotCase
{
    const char* target; // what the hero faces
    TargetType type;    // the cast's verdict
    const char* hit;    // the entity the cast reports
};

// Each shot's record read at once: a passer-by may be hurt, a friend is no target though the cast
// names him, and a shot into the car reaches the man behind it.
TEST_F(TargetingDemoSceneTest, ShotsThroughTheSettledCrosshairTellFriendFromFoe)
{
    const ShotCase cases[] = {
        {"Civilian", TargetType::Enemy, "Civilian"},
        {"MilitaryDummy", TargetType::Default, "MilitaryDummy"},
        {"Car", TargetType::Enemy, "CitizenBehindCar"},
    };
    for (const ShotCase& row : cases)
    {
        Face(Body(row.target));
        runner.Step(150, Step); // the probe finds it and the crosshair settles
        EXPECT_NE(aiming->AutoAimTarget.Get(), nullptr) << row.target;
        const CastResult& result = Shoot();
        EXPECT_EQ(result.TargetType, row.type) << row.target;
        EXPECT_EQ(result.HitEntity.Get(), &Entity(row.hit)) << row.target;
    }
}

// The dead lie unaimed at, and a wall hides the man behind it.
TEST_F(TargetingDemoSceneTest, TheDeadAndTheHiddenAreNeverTaken)
{
    for (const char* name : {"DeadCitizen", "GangBehindWall"})
    {
        Face(Body(name));
        for (int frame = 0; frame < 100; ++frame)
        {
            runner.Step(1, Step);
            ASSERT_NE(aiming->AutoAimTarget.Get(), &Body(name)) << name << " at frame " << frame;
        }
    }
}

// Held on a target, "Aim" turns the view toward it for a moment.
TEST_F(TargetingDemoSceneTest, AimTurnsTheViewTowardTheTarget)
{
    Transform& dummy = Body("GangDummy");
    runner.Step(50, Step);
    ASSERT_EQ(aiming->AutoAimTarget.Get(), &dummy);
    const Transform& eye = View().GetTransform();
    auto offAim = [&] {
        return Vector3::Angle(eye.GetForward(),
                              dummy.GetPosition() + aiming->TargetLocalOffset() - eye.GetPosition());
    };
    const float before = offAim();
    ScriptedInput script(runner.GetRuntime());
    script.PressButton(51, "Aim");
    float nearest = before;
    for (int frame = 0; frame < 10; ++frame)
    {
        runner.Step(1, Step);
        nearest = std::min(nearest, offAim());
    }
    EXPECT_LT(nearest, before - 1.0f) << "degrees off the target";
}

// The settings' toggle: a click switches auto-aim off, puts the crosshair home in white and stores it.
TEST_F(TargetingDemoSceneTest, AClickOnTheToggleSendsTheCrosshairHomeAndStoresTheSwitch)
{
    runner.Step(100, Step);
    ASSERT_NE(aiming->AutoAimTarget.Get(), nullptr);
    const Vector2 toggle =
        runner.GetRuntime().Find("Settings/AutoAim")->GetComponent<RectTransform>()->GetScreenPosition();
    ScriptedInput script(runner.GetRuntime());
    script.PressMouse(102, MouseButton::Left, toggle);
    script.ReleaseMouse(104, MouseButton::Left);
    runner.Step(6, Step);

    EXPECT_FALSE(aiming->UseAutoAim);
    const Vector2 home = aiming->CrosshairStart->GetScreenPosition();
    EXPECT_LT(Vector3::Distance(ImageOnScreen(), Vector3(home.x, home.y, 0.0f)), 0.5f);
    EXPECT_EQ(image->GetColor(), Color::White);
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>(TargetManager::AutoAimKey, true));
}

// Left alone, the demo turns to each target in turn and fires once at each: the foes and the passer-by
// lose health, the friend and the man behind the wall keep it.
TEST_F(TargetingDemoSceneTest, TheDriverFiresOnceAtEachTarget)
{
    driver->SetEnabled(true);
    for (int frame = 0; frame < 1500 && driver->ShotsFired() < static_cast<int>(driver->Targets.size());
         ++frame)
        runner.Step(1, Step);
    EXPECT_EQ(driver->ShotsFired(), static_cast<int>(driver->Targets.size()));
    for (const char* hurt : {"GangDummy", "Civilian", "CitizenBehindCar"})
        EXPECT_LT(Entity(hurt).Health->Current, Entity(hurt).Health->Max) << hurt;
    for (const char* spared : {"MilitaryDummy", "GangBehindWall"})
        EXPECT_EQ(Entity(spared).Health->Current, Entity(spared).Health->Max) << spared;
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
} // namespace
