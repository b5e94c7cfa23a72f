#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/TestProfileStore.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float Step = 0.02f;

// The demo the program shows with --scene StreetFightDemo: a gang member and a friend stand within
// the hero's reach, crates, props, a car and more gang members around the spot 6 m ahead where H
// sets off a blast.
class StreetFightDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("StreetFightDemo");
        runner.Step(1, Step); // frame 0: the script's frames count from here
        hero = runner.GetScene().Find("Player")->GetComponent<Player>();
        weapons = hero->GetComponent<WeaponController>();
        gang = Npc("GangAhead");
        friendly = Npc("Friend");
    }

    HumanoidStatusNPC* Npc(const char* name)
    {
        return runner.GetScene().Find(name)->GetComponent<HumanoidStatusNPC>();
    }
    Vector3 At(const char* name) { return runner.GetScene().Find(name)->GetTransform().GetPosition(); }

    void Run(int frames)
    {
        runner.Step(frames, Step);
        frame += frames;
    }
    // Fire held for the frames from the next one, then the last swing to its end; answers how many
    // swings the weapon in hand made.
    int HoldFire(int frames)
    {
        script.PressButton(frame, "Fire");
        script.ReleaseButton(frame + frames, "Fire");
        int swings = 0;
        float last = weapons->CurrentWeapon->lastAttackTime;
        for (int i = 0; i < frames + 60; ++i)
        {
            Run(1);
            const float now = weapons->CurrentWeapon->lastAttackTime;
            swings += now != last ? 1 : 0;
            last = now;
        }
        return swings;
    }
    void PressKey(KeyCode key)
    {
        script.PressKey(frame, key);
        script.ReleaseKey(frame + 1, key);
        Run(2);
    }

    void ExpectNoError()
    {
        for (const LogEntry& entry : log.Entries())
            EXPECT_NE(static_cast<int>(entry.level), static_cast<int>(LogLevel::Error)) << entry.text;
    }

    LogCapture log;
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    int frame = 1; // the next frame's number in the script's count
    TestProfileStore store{"street-fight"};
    Player* hero = nullptr;
    WeaponController* weapons = nullptr;
    HumanoidStatusNPC* gang = nullptr;
    HumanoidStatusNPC* friendly = nullptr;
};

TEST_F(StreetFightDemoSceneTest, FistsHitTheGangMemberOnceASwingTheBatHarderAndTheFriendNever)
{
    ASSERT_NE(dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon.Get()), nullptr);
    EXPECT_EQ(weapons->CurrentWeapon->Name, "Fists");
    const float start = gang->Health->Current;
    const int punches = HoldFire(100);
    EXPECT_GE(punches, 3) << "a blow every half second for 2 s";
    EXPECT_FLOAT_EQ(start - gang->Health->Current, 10.0f * static_cast<float>(punches));
    EXPECT_FLOAT_EQ(friendly->Health->Current, friendly->Health->Max);

    PressKey(KeyCode::Alpha2);
    ASSERT_NE(weapons->CurrentWeapon.Get(), nullptr);
    EXPECT_EQ(weapons->CurrentWeapon->Name, "Bat");
    const float beforeBat = gang->Health->Current;
    const int swings = HoldFire(100);
    EXPECT_GE(swings, 2);
    EXPECT_FLOAT_EQ(beforeBat - gang->Health->Current, 25.0f * static_cast<float>(swings));
    EXPECT_FLOAT_EQ(friendly->Health->Current, friendly->Health->Max);
    EXPECT_FLOAT_EQ(hero->Health->Current, hero->Health->Max);
    ExpectNoError();
}

TEST_F(StreetFightDemoSceneTest,
       TheBlastMovesTheHeavyAndLeavesTheLightAndTheShieldedThrowsTheGangAndTurnsTheCar)
{
    struct Kept
    {
        const char* name;
        Vector3 at;
    };
    std::vector<Kept> heavy, still;
    for (const char* name : {"HeavyCrate1", "HeavyCrate2", "HeavyCrate3"})
        heavy.push_back({name, At(name)});
    for (const char* name : {"LightCrate1", "LightCrate2", "HiddenCrate"})
        still.push_back({name, At(name)});
    const Transform& car = runner.GetScene().Find("Car")->GetTransform();
    const Quaternion carTurn = car.GetRotation();
    std::vector<HumanoidStatusNPC*> thrown = {Npc("Gang2"), Npc("Gang3"), Npc("Gang4")};

    PressKey(KeyCode::H);
    for (const HumanoidStatusNPC* npc : thrown)
        EXPECT_NE(npc->CurrentRagdoll(), nullptr) << npc->GetName();
    Run(30);

    for (const Kept& crate : heavy)
        EXPECT_GT(Vector3::Distance(At(crate.name), crate.at), 0.5f) << crate.name;
    for (const Kept& crate : still)
        EXPECT_LT(Vector3::Distance(At(crate.name), crate.at), 0.05f) << crate.name;
    for (const char* name : {"Prop1", "Prop2"})
        EXPECT_TRUE(runner.GetScene().Find(name)->GetComponent<PseudoDynamicObject>()->IsDynamic()) << name;
    EXPECT_GT(Quaternion::Angle(carTurn, car.GetRotation()), 1.0f);
    EXPECT_FLOAT_EQ(hero->Health->Current, hero->Health->Max);
    ExpectNoError();
}

TEST_F(StreetFightDemoSceneTest, TheLandingBesideTheBlockPushesTheCratesAtItsFootAndSparesTheHero)
{
    const Vector3 crate = At("FootCrate1");
    Run(100); // landings count from 2 s into the level
    // Off the block's edge at its top's height, as he leaves it.
    hero->GetTransform().SetPosition(Vector3(-11.5f, 10.0f, 0.0f));
    Run(150);

    EXPECT_LT(hero->GetTransform().GetPosition().y, 1.0f) << "down on the street";
    EXPECT_GT(Vector3::Distance(At("FootCrate1"), crate), 0.5f);
    EXPECT_FLOAT_EQ(hero->Health->Current, hero->Health->Max);
    ExpectNoError();
}
} // namespace

// The demo's hero can neither fly nor shoot the rope: a debug scene starts without a warning, and its
// HUD offers no button that would do nothing.
TEST_F(StreetFightDemoSceneTest, StartsWithNothingToWarnOfAndWithoutTheFlyAndRopeButtons)
{
    Run(50);
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(static_cast<int>(entry.level), static_cast<int>(LogLevel::Info)) << entry.text;
    for (const char* button : {"Fly", "ShootRope"})
    {
        const GameObject* shown = runner.GetScene().Find(
            std::string("UI/Canvas/Game/Controls/Character/OnGroundControls/") + button);
        EXPECT_FALSE(shown && shown->IsActiveInHierarchy()) << button;
    }
}
