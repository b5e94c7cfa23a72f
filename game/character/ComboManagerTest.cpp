/*
 * Drives the combo manager headless, with kills raised by hand on the registry's event and game
 * time moved on in frames. The fixture builds the scene and keeps a copy of each raised combo in
 * two lists, one for the overall combo and one for the weapon's; the tests compare those lists,
 * the manager's own counts and the meter. Start has to run before Kill or MeterShown, since it
 * makes the objects they use, while the window tests build their own managers. A kill counts at
 * once, but a combo runs out only in a manager's frame, so tests step the runner to see it end.
 */
#include "game/character/ComboManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/population/EntityManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
// s of game time; longer than the meter's 0.01 s between texts, so one step is enough to let the
// next text through.
constexpr float Frame = 0.1f;

// Raises a kill in its frame before the combo manager's frame runs, as a kill in that frame's physics would.
class EarlyKill : public Component
{
public:
    HitEntity* victim = nullptr;
    // Puts this update ahead of the combo manager's, so the kill arrives before the manager checks
    // the window in that frame.
    int GetExecutionPriority() const override { return -100; }

protected:
    void OnUpdate() override
    {
        // Disarmed as it is read, so one armed victim gives one kill however many frames follow.
        if (HitEntity* armed = std::exchange(victim, nullptr))
            EntityManager::Instance().PlayerKillEvent.Raise(armed);
    }
};

// The combo manager with its meter, a player manager whose weapon controller holds a weapon the test
// names, and the registry's kill event raised by hand; every event the manager raises is kept.
class ComboManagerTest : public testing::Test
{
protected:
    // Builds the scene and runs one frame, so a test begins at about 0.1 s with the manager
    // started. The death manager is made first, to be there when the combo manager starts; it and
    // the meter can each be left out.
    void Start(bool withMeter = true, bool withDeaths = true)
    {
        if (withDeaths)
            runner.GetScene().CreateGameObject("Deaths").AddComponent<PlayerDieManager>();
        players = &runner.GetScene().CreateGameObject("Players").AddComponent<PlayerManager>();
        GameObject& hero = runner.GetScene().CreateGameObject("Hero");
        hero.AddComponent<Player>();
        weapons = &hero.AddComponent<WeaponController>();
        weapon = &runner.GetScene().CreateGameObject("Weapon").AddComponent<MeleeWeapon>();
        weapons->CurrentWeapon = weapon;
        GameObject& managerObject = runner.GetScene().CreateGameObject("Combos");
        // Inactive while it is put together: the manager must not start before its meter parts and
        // listeners are in place.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<ComboManager>();
        if (withMeter)
        {
            panel = &runner.GetScene().CreateGameObject("Panel");
            text = &runner.GetScene().CreateGameObject("Text").AddComponent<Text>();
            slider = &runner.GetScene().CreateGameObject("Slider").AddComponent<Slider>();
            manager->ComboPanel = panel;
            manager->ComboMeterText = text;
            manager->ComboMeterSlider = slider;
        }
        // The listeners store copies, so an entry keeps its count after the manager moves on or
        // resets.
        manager->OverallComboEvent.Add(
            [this](const ComboManager::ComboInfo& info) { overall.push_back(info); });
        manager->WeaponComboEvent.Add(
            [this](const ComboManager::ComboInfo& info) { byWeapon.push_back(info); });
        managerObject.SetActive(true);
        runner.Step(Frame);
    }

    HitEntity& Victim(const char* name = "Thug")
    {
        return runner.GetScene().CreateGameObject(name).AddComponent<HitEntity>();
    }
    // The weapon is named before the event is raised, because the manager looks at the weapon in
    // hand while it handles the kill. The name goes to the fixture's weapon and counts only while
    // the controller holds that weapon.
    void Kill(HitEntity& victim, WeaponNameList inHand = WeaponNameList::Glock)
    {
        weapon->WeaponNameInList = inHand;
        EntityManager::Instance().PlayerKillEvent.Raise(&victim);
    }
    // Frames up to the game time, so the manager's frame runs between kills.
    void RunTo(float time)
    {
        // Half a frame of tolerance absorbs the rounding of the summed steps: for 0.5 it stops at
        // the frame nearest 0.5, not one later. A time already passed runs no frame.
        while (Time::CurrentTime() + Frame / 2 < time)
            runner.Step(Frame);
    }
    // Reads the panel and the text, so it needs a Start with the meter.
    bool MeterShown() const { return panel->IsActiveSelf() && text->GetGameObject().IsActiveSelf(); }

    HeadlessRunner runner;
    TestProfileStore store{"combo-manager"};
    // These point into the runner's scene and are null until Start; the meter's parts stay null
    // when it runs without one.
    PlayerManager* players = nullptr;
    WeaponController* weapons = nullptr;
    MeleeWeapon* weapon = nullptr;
    ComboManager* manager = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    Slider* slider = nullptr;
    std::vector<ComboManager::ComboInfo> overall;
    std::vector<ComboManager::ComboInfo> byWeapon;
};

// One row of settings and the window in s they must give: 90 * mult / pedestrians, in whole
// seconds, so 7 pedestrians give 12 and not 12.86.
struct WindowCase
{
    const char* name;
    std::optional<int> stored; // the stored pedestrian count; none: nothing stored
    bool automatic;
    float mult;
    float window;
};

// With nothing stored five pedestrians are assumed, 90 / 5 = 18. A stored 0 is taken as 1, so
// there is no division by zero: 90 * 2 / 1 = 180. With the calculation off the configured 3 s
// stays and the stored 7 has no effect.
const WindowCase WindowCases[] = {
    {"DefaultFive", std::nullopt, true, 1, 18},
    {"Three", 3, true, 1, 30},
    {"Seven", 7, true, 1, 12},
    {"Ten", 10, true, 1, 9},
    {"StoredZeroCountsOne", 0, true, 2, 180},
    {"OffKeepsTheConfigured", 7, false, 1, 3},
};

class ComboManagerWindow : public ComboManagerTest, public testing::WithParamInterface<WindowCase>
{
};

TEST_P(ComboManagerWindow, TheWindowShrinksAsTheStreetsFill)
{
    const WindowCase& row = GetParam();
    if (row.stored)
        BaseProfile::StoreValue(*row.stored, "MaxCountPedestrians");
    runner.GetScene().CreateGameObject("Early").AddComponent<ComboManager>(); // never the one found later
    GameObject& object = runner.GetScene().CreateGameObject("Combos");
    // Held back until the row's settings are in; started earlier, the manager would work with the
    // defaults.
    object.SetActive(false);
    ComboManager& own = object.AddComponent<ComboManager>();
    own.AutoCalculateMaxTime = row.automatic;
    own.AutoCalculateMult = row.mult;
    object.SetActive(true);
    runner.Step(Frame);
    EXPECT_FLOAT_EQ(own.Window(), row.window);
    if (row.automatic)
    {
        EXPECT_FLOAT_EQ(own.MaxTimeBetweenKills, row.window) << "written back";
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ComboManagerWindow, testing::ValuesIn(WindowCases),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The window runs from the last kill, not the first: the third kill is 25 s after the first but 15
// s after the second, so the overall combo reaches 3, while the new weapon puts the weapon combo
// back to 1. The fourth comes 25 s after the third, past the 18 s, and both start over.
TEST_F(ComboManagerTest, KillsWithinTheWindowBuildTheOverallComboAndInARowTheWeaponCombo)
{
    Start();
    ASSERT_FLOAT_EQ(manager->Window(), 18.0f);
    HitEntity& thug = Victim();
    const struct
    {
        float at;
        WeaponNameList weapon;
        int overall;
        int byWeapon;
    } kills[] = {{0.5f, WeaponNameList::Ak74, 1, 1},
                 {10.5f, WeaponNameList::Ak74, 2, 2},
                 {25.5f, WeaponNameList::Glock, 3, 1},
                 {50.5f, WeaponNameList::Glock, 1, 1}};
    for (const auto& kill : kills)
    {
        RunTo(kill.at);
        Kill(thug, kill.weapon);
        ASSERT_FALSE(overall.empty());
        EXPECT_EQ(overall.back().ComboMultiplier, kill.overall) << kill.at;
        EXPECT_EQ(byWeapon.back().ComboMultiplier, kill.byWeapon) << kill.at;
        EXPECT_EQ(byWeapon.back().WeaponNameInList, kill.weapon);
        EXPECT_EQ(overall.back().LastVictim.Get(), &thug);
    }
}

TEST_F(ComboManagerTest, TheKillsWeaponIsTheAbilitysMarkElseWhatIsInHandElseTheFists)
{
    Start();
    HitEntity& kicked = Victim();
    kicked.KilledByAbillity = WeaponNameList::SuperKick;
    // The victim's mark wins over the Glock in hand.
    Kill(kicked, WeaponNameList::Glock);
    EXPECT_EQ(overall.back().WeaponNameInList, WeaponNameList::SuperKick);
    weapons->CurrentWeapon = nullptr;
    runner.Step(Frame);
    // Kill still names the fixture's weapon Glock, but the controller no longer holds it, so the
    // fists are credited.
    Kill(Victim());
    EXPECT_EQ(overall.back().WeaponNameInList, WeaponNameList::Fists);
    EXPECT_EQ(byWeapon.back().ComboMultiplier, 1) << "another weapon starts over";
}

// A vehicle is a hit entity too and comes through the same kill event, so the manager has to tell
// it from other victims itself.
TEST_F(ComboManagerTest, AVehicleCountsNothingAndAtTheWheelOnlyTheOverallComboIsRaised)
{
    Start();
    HitEntity& car = runner.GetScene().CreateGameObject("Car").AddComponent<VehicleStatus>();
    Kill(car);
    EXPECT_TRUE(overall.empty());
    EXPECT_TRUE(byWeapon.empty());
    PlayerInteractionsManager::Instance().inVehicle = true;
    Kill(Victim());
    EXPECT_EQ(overall.size(), 1u);
    EXPECT_TRUE(byWeapon.empty());
}

// As the game has it: a kill after the window but in the frame before its reset counts nothing and
// raises the old combo again.
TEST_F(ComboManagerTest, AKillPastTheWindowBeforeTheFramesResetRaisesTheOldCombo)
{
    Start();
    Kill(Victim());
    Kill(Victim());
    runner.GetScene().CreateGameObject("Early").AddComponent<EarlyKill>().victim = &Victim();
    // One frame of 19 s passes the 18 s window at a stroke. The armed kill comes first in it,
    // before the manager can reset, so the third event carries the count of 2 again.
    runner.Step(19.0f);
    ASSERT_EQ(overall.size(), 3u);
    EXPECT_EQ(overall[2].ComboMultiplier, 2) << "the old combo, not counted on";
    runner.Step(Frame);
    Kill(Victim());
    EXPECT_EQ(overall.back().ComboMultiplier, 3) << "the late kill's time keeps the old combo going";
}

TEST_F(ComboManagerTest, TheMeterReadsTheComboInTheStoredLanguageAndRunsDown)
{
    Start();
    EXPECT_FALSE(MeterShown()) << "hidden at the start";
    Kill(Victim());
    // Called directly, as this scene has no combo controller to show the meter after a kill.
    manager->UpdateComboMeter(3, "Glock", false);
    EXPECT_TRUE(MeterShown());
    EXPECT_EQ(text->GetText(), "X3 COMBO ");
    // No frame has run since the last text, so game time has not moved and the cooldown keeps the
    // 3.
    manager->UpdateComboMeter(4, "Glock", false);
    EXPECT_EQ(text->GetText(), "X3 COMBO ") << "within 0.01 s of the last text";
    runner.Step(Frame);
    KeyValueStore::Shared().SetString("lang", "zh");
    manager->UpdateComboMeter(4, "Glock", false);
    EXPECT_EQ(text->GetText(), "X4 连击 ");

    // The kill came at about 0.1 s, so at 9.1 s 9 of the 18 s are gone and the slider stands near
    // 0.5. By 18.3 s the window is over and the manager's frame has hidden the meter and reset
    // both combos.
    RunTo(9.1f);
    EXPECT_NEAR(slider->GetValue(), 0.5f, 0.02f) << "half the window left";
    RunTo(18.3f);
    EXPECT_FALSE(MeterShown());
    EXPECT_EQ(text->GetText(), "");
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 0);
}

TEST_F(ComboManagerTest, AMeterMissingAPartWarnsOnceAndStaysOut)
{
    // Captures from before Start, since the warning comes while the manager starts.
    LogCapture log;
    const auto warnings = [&log] {
        int count = 0;
        for (const LogEntry& entry : log.Entries())
            count += entry.text == "Some components of ComboManager was NOT be seted. It's may cause some "
                                   "problems."
                         ? 1
                         : 0;
        return count;
    };
    Start(false);
    EXPECT_EQ(warnings(), 1);
    // Neither a kill, a direct call to the meter nor another frame may warn again or trip over the
    // absent parts.
    Kill(Victim());
    manager->UpdateComboMeter(1, "Glock", false);
    runner.Step(Frame);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(overall.size(), 1u) << "the combos count without a meter";
}

struct DeathCase
{
    const char* name;
    bool deathManager;
};

class ComboManagerDeath : public ComboManagerTest, public testing::WithParamInterface<DeathCase>
{
};

TEST_P(ComboManagerDeath, TheHerosDeathResetsBothCombosElseTheyRunOut)
{
    Start(true, GetParam().deathManager);
    Kill(Victim());
    Kill(Victim());
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
    {
        // The reset happens inside this call, so the counts are checked with no frame in between.
        deaths->PlayerDiedEvent.Raise(Time::CurrentTime());
        EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0);
        EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 0);
        EXPECT_FALSE(MeterShown());
        return;
    }
    // Without a death manager nothing cuts the combo short: the kills at about 0.1 s hold it until
    // 18.1 s, and at 18.5 s it is gone.
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 2);
    RunTo(18.5f);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ComboManagerDeath,
                         testing::Values(DeathCase{"WithTheDeathManager", true},
                                         DeathCase{"WithoutIt", false}),
                         [](const testing::TestParamInfo<DeathCase>& info) { return info.param.name; });
} // namespace
