#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/character/ComboManager.h"
#include "game/character/DefenceBurstCombo.h"
#include "game/character/BaseBuff.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/TestProfileStore.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/debug/ComboDemoTargets.h"

#include <gtest/gtest.h>


namespace
{
constexpr float Step = 0.02f;

// The demo the program shows with --scene ComboDemo: the hero with a pistol before a fan of gang dummies.
class ComboDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("ComboDemo");
        runner.Step(1, Step);
        combos = ComboManager::Instance();
        meter = combos ? combos->ComboMeterText.Get() : nullptr;
    }

    // Counted through the demo's own list: a dead dummy is hidden, and a search by name skips it.
    int Dead()
    {
        int dead = 0;
        for (const Ref<HitEntity>& dummy :
             runner.GetScene().Find("ComboDemo")->GetComponent<ComboDemoTargets>()->Dummies)
            if (dummy->IsDead())
                ++dead;
        return dead;
    }

    // Holds the fire button until both combos reach the multiplier.
    void FireUntilCombo(ScriptedInput& script, int multiplier)
    {
        const int start = runner.GetRuntime().GetTime().frameCount;
        script.PressButton(start + 1, "Fire");
        for (int frames = 0; combos->OverallComboInfo().ComboMultiplier < multiplier && frames < 500; ++frames)
            runner.Step(1, Step);
        script.ReleaseButton(runner.GetRuntime().GetTime().frameCount + 1, "Fire");
        runner.Step(2, Step);
    }

    std::vector<const BaseBuff*> RunningEffects()
    {
        std::vector<const BaseBuff*> running;
        for (const BaseBuff* effect : runner.GetRuntime().FindObjectsOfType<BaseBuff>(true))
            if (effect->IsActive())
                running.push_back(effect);
        return running;
    }

    const DefenceBurstCombo* DefenceBurst()
    {
        return runner.GetRuntime().FindObjectOfType<DefenceBurstCombo>();
    }

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"combo-demo"};
    ComboManager* combos = nullptr;
    Text* meter = nullptr;
};

// Pistol kills in a row raise both combos together, the meter counts them and the pistol's second-kill
// effect runs; a long pause ends the run, and the dead come back to be shot again.
TEST_F(ComboDemoSceneTest, PistolKillsBuildBothCombosUntilThePauseEndsThem)
{
    ASSERT_NE(meter, nullptr) << "the demo's combo manager and its meter";
    ScriptedInput script(runner.GetRuntime());
    script.PressButton(1, "Fire");
    int frames = 0;
    while (combos->OverallComboInfo().ComboMultiplier < 4 && frames < 500)
    {
        runner.Step(1, Step);
        ++frames;
    }
    script.ReleaseButton(frames + 2, "Fire");
    runner.Step(1, Step);

    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 4) << "after " << frames << " frames";
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 4);
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::Glock);
    EXPECT_EQ(meter->GetText(), "X4 COMBO ");
    ASSERT_NE(DefenceBurst(), nullptr);
    EXPECT_TRUE(DefenceBurst()->IsActive());

    runner.Step(static_cast<int>(19.0f / Step), Step);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
    EXPECT_FALSE(combos->ComboPanel->IsActiveSelf()) << "the meter hides";
    EXPECT_EQ(Dead(), 0) << "every dummy is back";
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

// The F key is the fire button's: held once the view has settled behind the hero, it aims as well as
// fires, so the view turns onto the marked dummy and the shots kill it rather than fall beside it.
TEST_F(ComboDemoSceneTest, TheFireKeyKillsTheMarkedDummyOnceTheViewHasSettled)
{
    constexpr int Settle = 200; // 4 s: the view has come down to its resting pitch behind the hero
    ScriptedInput script(runner.GetRuntime());
    script.PressKey(Settle + 1, KeyCode::F);
    runner.Step(Settle, Step);
    int frames = 0;
    while (Dead() == 0 && frames < 300)
    {
        runner.Step(1, Step);
        ++frames;
    }

    EXPECT_GT(Dead(), 0) << "no dummy died in " << frames << " frames of the F key";
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

// Taking up the bat starts the weapon combo again while the overall one runs on.
TEST_F(ComboDemoSceneTest, TheBatStartsItsOwnComboWhileTheOverallOneRunsOn)
{
    ASSERT_NE(meter, nullptr);
    ScriptedInput script(runner.GetRuntime());
    script.PressButton(1, "Fire");
    int frame = 0;
    while (combos->OverallComboInfo().ComboMultiplier < 2 && frame < 300)
    {
        runner.Step(1, Step);
        ++frame;
    }
    script.ReleaseButton(frame + 1, "Fire");
    script.PressKey(frame + 2, KeyCode::Alpha2);
    script.ReleaseKey(frame + 3, KeyCode::Alpha2);
    script.PressKey(frame + 4, KeyCode::W);
    runner.Step(5, Step);
    frame += 5;
    const Transform& hero = runner.GetScene().Find("Player")->GetTransform();
    int walked = 0;
    while (combos->OverallComboInfo().ComboMultiplier < 3 && walked < 400)
    {
        if (walked == 40)
            script.PressButton(frame + 1, "Fire");
        runner.Step(1, Step);
        ++frame;
        ++walked;
    }

    EXPECT_GT(hero.GetPosition().z, 3.0f) << "a bat kills only within reach of the first dummies";
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 3);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::Bat);
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
// After the bat's second kill in a row its damage burst is on: the next swing deals a tenth more.
TEST_F(ComboDemoSceneTest, TheBatsSecondKillMakesItsNextSwingHarder)
{
    ASSERT_NE(meter, nullptr);
    std::vector<float> batHits;
    const Player* hero = PlayerManager::Instance()->Player();
    for (const Ref<HitEntity>& dummy :
         runner.GetScene().Find("ComboDemo")->GetComponent<ComboDemoTargets>()->Dummies)
        dummy->DamageEvent.Add([&](float damage, HitEntity* attacker) {
            if (attacker == hero && combos->WeaponComboInfo().WeaponNameInList == WeaponNameList::Bat)
                batHits.push_back(damage);
        });
    ScriptedInput script(runner.GetRuntime());
    script.PressKey(2, KeyCode::Alpha2);
    script.ReleaseKey(3, KeyCode::Alpha2);
    script.PressKey(4, KeyCode::W);
    runner.Step(45, Step);
    script.PressButton(runner.GetRuntime().GetTime().frameCount + 1, "Fire");
    int frames = 0;
    while (combos->WeaponComboInfo().ComboMultiplier < 2 && frames < 600)
    {
        runner.Step(1, Step);
        ++frames;
    }
    ASSERT_EQ(combos->WeaponComboInfo().ComboMultiplier, 2) << "two bat kills in " << frames << " frames";
    const size_t before = batHits.size();
    for (frames = 0; batHits.size() == before && frames < 300; ++frames)
        runner.Step(1, Step);

    ASSERT_GT(batHits.size(), before) << "no swing landed after the second kill";
    EXPECT_FLOAT_EQ(batHits[before], 27.5f) << "25 a swing, a tenth more with the damage burst";
    EXPECT_FLOAT_EQ(batHits.front(), 25.0f) << "the first swing, before any burst";
}

// Getting into the car ends every running effect; the hero's death ends the combos themselves.
TEST_F(ComboDemoSceneTest, GettingInStopsEveryEffectAndDeathResetsTheCombos)
{
    ScriptedInput script(runner.GetRuntime());
    FireUntilCombo(script, 4);
    ASSERT_FALSE(RunningEffects().empty()) << "the pistol's bursts run after four kills";

    Player* hero = PlayerManager::Instance()->Player();
    const GameObject* car = runner.GetScene().Find("Car");
    hero->GetTransform().SetPosition(car->GetTransform().GetPosition() + car->GetTransform().GetRight() * 1.6f);
    // No one gets in with a gun half reloaded: wait out a reload the kills may have started.
    for (int frames = 0; PlayerManager::Instance()->WeaponIsRecharging() && frames < 300; ++frames)
        runner.Step(1, Step);
    runner.Step(10, Step);
    const PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    const int frame = runner.GetRuntime().GetTime().frameCount;
    script.PressButton(frame + 1, PlayerInteractionsManager::GetInOutButton);
    script.ReleaseButton(frame + 3, PlayerInteractionsManager::GetInOutButton);
    for (int frames = 0; !interactions.inVehicle && frames < 500; ++frames)
        runner.Step(1, Step);
    ASSERT_TRUE(interactions.inVehicle) << "the hero beside the car gets in ";
    for (const BaseBuff* effect : RunningEffects())
        ADD_FAILURE() << effect->GetGameObject().GetName() << " runs on in the car";
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 4) << "the combo itself outlasts the ride";

    hero->Die();
    runner.Step(2, Step);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}
} // namespace
