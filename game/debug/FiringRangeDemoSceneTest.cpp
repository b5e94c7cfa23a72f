#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/character/HitEntity.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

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
        runner.GetRuntime().GetService<SceneManager>().LoadScene("FiringRangeDemo");
        runner.Step(1, Step);
        weapons = runner.GetScene().Find("Player")->GetComponent<WeaponController>();
        dummy = runner.GetScene().Find("Dummy10")->GetComponent<HitEntity>();
        counter = runner.GetRuntime().Find("UI/Canvas/Game/AmmoText")->GetComponent<Text>();
    }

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
    EXPECT_EQ(counter->GetText(), "12 / 48") << "two stacks of 30, one cartridge taken";

    ScriptedInput script(runner.GetRuntime());
    script.PressButton(1, "Fire");
    script.ReleaseButton(226, "Fire");
    bool reloadSeen = false;
    int lowest = 12;
    for (int frame = 0; frame < 225; ++frame) // 4.5 s: a cartridge of 12 at 0.25 s, then the reload
    {
        runner.Step(1, Step);
        lowest = std::min(lowest, pistol->AmmoInCartridgeCount());
        reloadSeen = reloadSeen || pistol->IsRecharging;
    }

    const float lost = 1000.0f - dummy->Health.Current;
    EXPECT_GT(lost, 0.0f) << "the shots reach the dummy 10 m ahead";
    EXPECT_EQ(static_cast<int>(lost) % 20, 0) << "20 a hit";
    EXPECT_EQ(lowest, 0);
    EXPECT_TRUE(reloadSeen);
    const std::string text = counter->GetText();
    EXPECT_EQ(text,
              std::to_string(pistol->AmmoInCartridgeCount()) + " / " + std::to_string(pistol->Reserve()));
    EXPECT_EQ(ShopManager::GetBIValue(NineMillimetreItem, false), pistol->Reserve())
        << "the reload stored it";
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
} // namespace
