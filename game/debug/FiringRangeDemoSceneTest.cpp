/*
 * Fires the range's guns at a dummy through scripted input and compares the rounds spent, the
 * health lost and the HUD's counter. The fixture loads the scene and runs one frame, so that the
 * demo has armed the hero before a test looks at his weapon. One test holds the trigger through a
 * whole cartridge and a reload; the other walks through a table of guns, taking up each by its
 * number key. Both fail on any logged error and print its text.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/character/HitEntity.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/MinigunRangedWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr float Step = 0.02f;
constexpr int NineMillimetreItem = 200;

// The demo the program shows with --scene FiringRangeDemo, fired by the virtual button "Fire".
class FiringRangeDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The members are constructed before SetUp runs, so the test's own profile store is in
        // place when the scene loads and log capture is already on.
        runner.GetRuntime().GetService<SceneManager>().LoadScene("FiringRangeDemo");
        runner.Step(1, Step);
        weapons = runner.GetScene().Find("Player")->GetComponent<WeaponController>();
        dummy = runner.GetScene().Find("Dummy10")->GetComponent<HitEntity>();
        counter = runner.GetRuntime().Find("UI/Canvas/Game/AmmoText")->GetComponent<Text>();
    }

    // Null when the weapon in hand is not a ranged one, so tests check the result before using it.
    RangedWeapon* InHand() const { return dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get()); }

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"firing-range"};
    WeaponController* weapons = nullptr;
    HitEntity* dummy = nullptr;
    Text* counter = nullptr;
};

TEST_F(FiringRangeDemoSceneTest, ThePistolEmptiesItsCartridgeIntoTheDummyAndReloads)
{
    RangedWeapon* pistol = InHand();
    ASSERT_NE(pistol, nullptr);
    ASSERT_EQ(pistol->GetGameObject().GetName(), "Pistol(Clone)");
    // The reserve leaves out the loaded rounds: 2 * 30 = 60, less the 12 in the cartridge, is 48.
    EXPECT_EQ(counter->GetText(), "12 / 48") << "two stacks of 30, one cartridge taken";

    ScriptedInput script(runner.GetRuntime());
    script.PressButton(1, "Fire");
    script.ReleaseButton(226, "Fire");
    bool reloadSeen = false;
    // Starts at the full cartridge and follows the lowest count seen. The count at the end would
    // not do, as the reload has raised it again by then.
    int lowest = 12;
    // Twelve shots 0.25 s apart take about 3 s, which leaves some 1.5 s for the reload.
    for (int frame = 0; frame < 225; ++frame) // 4.5 s: a cartridge of 12 at 0.25 s, then the reload
    {
        runner.Step(1, Step);
        lowest = std::min(lowest, pistol->AmmoInCartridgeCount());
        reloadSeen = reloadSeen || pistol->IsRecharging;
    }

    // The dummy starts with 1000 health, so this is the sum of all hits.
    const float lost = 1000.0f - dummy->Health->Current;
    EXPECT_GT(lost, 0.0f) << "the shots reach the dummy 10 m ahead";
    EXPECT_EQ(static_cast<int>(lost) % 20, 0) << "20 a hit";
    EXPECT_EQ(lowest, 0);
    EXPECT_TRUE(reloadSeen);
    const std::string text = counter->GetText();
    // The cartridge may be partly spent again by now, so the text is compared with the pistol's
    // own counts and not with fixed numbers.
    EXPECT_EQ(text,
              std::to_string(pistol->AmmoInCartridgeCount()) + " / " + std::to_string(pistol->Reserve()));
    // The saved item count must agree with the reserve the pistol reports.
    EXPECT_EQ(ShopManager::GetBIValue(NineMillimetreItem, false), pistol->Reserve())
        << "the reload stored it";
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
struct GunCase
{
    KeyCode key;      // the number key that takes it up
    const char* held; // the copy in the hand
    int frames;       // how long "Fire" is held
    float damageStep; // every loss of the dummy's health is a multiple of this; 0: a blast's falloff
};

// The number keys take up the other guns: the shotgun spends one shell on a spray of pellets, the
// minigun spins up before its first round, and the rocket bursts on the dummy with the range's blast.
TEST_F(FiringRangeDemoSceneTest, TheOtherGunsSpendTheirOwnRounds)
{
    const GunCase cases[] = {
        {KeyCode::Alpha4, "Shotgun(Clone)", 10, 8.0f},
        {KeyCode::Alpha5, "Minigun(Clone)", 60, 10.0f},
        {KeyCode::Alpha7, "RocketLauncher(Clone)", 10, 0.0f},
    };
    ScriptedInput script(runner.GetRuntime());
    // The number of the next frame to run, carried across the rows. The first row presses its key
    // at 1 and fires from 11 to 21; its loop runs 110 frames, so the second row's key comes at
    // 121.
    int frame = 1;
    for (const GunCase& row : cases)
    {
        script.PressKey(frame, row.key);
        script.ReleaseKey(frame + 1, row.key);
        // Ten frames let the change of weapon finish before the new gun is looked at.
        runner.Step(10, Step);
        frame += 10;
        RangedWeapon* gun = InHand();
        ASSERT_NE(gun, nullptr) << row.held;
        ASSERT_EQ(gun->GetGameObject().GetName(), row.held);
        // Cartridge and health are read anew for each gun, since the dummy keeps the damage done
        // by earlier rows.
        const int cartridge = gun->AmmoInCartridgeCount();
        const float health = dummy->Health->Current;

        script.PressButton(frame, "Fire");
        script.ReleaseButton(frame + row.frames, "Fire");
        int firstShot = -1;
        // Runs 100 frames, or 2 s, past the release, so that a rocket still in flight can reach
        // the dummy before the loss is measured.
        for (int held = 0; held < row.frames + 100; ++held, ++frame)
        {
            runner.Step(1, Step);
            // The first drop in the cartridge marks the first shot, counted in frames since the
            // trigger went down; it stays -1 if no round is spent.
            if (firstShot < 0 && gun->AmmoInCartridgeCount() < cartridge)
                firstShot = held;
        }
        const float lost = health - dummy->Health->Current;
        EXPECT_GT(lost, 0.0f) << row.held;
        if (row.damageStep > 0.0f)
        {
            // Each hit takes a fixed amount, so the remainder must be zero however many pellets or
            // rounds struck; the tolerance covers float rounding.
            EXPECT_NEAR(std::fmod(lost, row.damageStep), 0.0f, 1e-3f) << row.held << " lost " << lost;
        }
        if (dynamic_cast<MinigunRangedWeapon*>(gun))
        {
            EXPECT_GT(firstShot, 5) << "the barrel spins up first";
        }
        else
        {
            // The trigger is held for 10 frames, yet exactly one round may be gone. This also
            // catches a gun that never fired, which the check on firstShot would let through with
            // -1.
            EXPECT_EQ(gun->AmmoInCartridgeCount(), cartridge - 1) << row.held << ": one round a press";
            EXPECT_LE(firstShot, 5) << row.held;
        }
    }
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
} // namespace
