/*
 * Follows a stat's value from the change to what the player sees. The first group binds a
 * recording display and checks clamping, regeneration and the rate of redraws by the numbers. The
 * later groups bind real displays: a HUD bar with a slider and a blink animator, a number, and a
 * bar in the world with a front and a label. Objects whose component reads its settings or looks
 * for its parts on creation are kept inactive until these are in place. Time moves only through
 * the runner, so redraws and animation can be tied to a count of steps.
 */
#include "game/character/CharacterStat.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/gui/TextMesh.h"
#include "engine/ui/UITestScene.h"
#include "game/character/StatBar.h"
#include "game/character/StatText.h"
#include "game/character/WorldStatBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A display that writes down what the stat tells it.
class RecordingDisplay : public CharacterStatDisplay
{
public:
    void UpdateDisplayValue() override { ++redraws; }
    // Keeps the amounts as they arrive, so a test can tell a change from a plain redraw: only
    // Change gets here, while SetAmount, Setup and regeneration just redraw.
    void OnChanged(float amount) override { changes.push_back(amount); }

    int redraws = 0;
    std::vector<float> changes;
};

// The stat's owner: one regeneration step per physics step, as the player does.
class StatOwner : public Component
{
public:
    // None until Regenerate sets it, so steps before that leave the stat alone.
    CharacterStat* stat = nullptr;

protected:
    void OnFixedUpdate() override
    {
        if (stat)
            stat->DoFixedUpdate();
    }
};

class CharacterStatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        stat.Max = 100.0f;
        stat.Current = 100.0f;
        stat.StatDisplay = &display;
        // The regeneration amounts below are worked out for this step: rate * 0.02.
        runner.SetFixedDeltaTime(0.02f);
    }

    void Regenerate(int steps)
    {
        owner.stat = &stat;
        runner.StepPhysics(steps);
    }

    // The runner comes first because the two references below are bound to objects in its scene as
    // the fixture is built.
    HeadlessRunner runner;
    RecordingDisplay& display = runner.GetScene().CreateGameObject("Bar").AddComponent<RecordingDisplay>();
    StatOwner& owner = runner.GetScene().CreateGameObject("Owner").AddComponent<StatOwner>();
    CharacterStat stat;
};

struct ChangeCase
{
    const char* name;
    float start;
    float amount;
    bool spend; // SetAmount instead of Change
    float current;
};

// Both ends of the range for both ways of changing: -150 from 100 stops at 0 and +30 from 95 stops
// at 100.
const ChangeCase ChangeCases[] = {
    {"DamageBelowZeroStopsAtZero", 100.0f, -150.0f, false, 0.0f},
    {"HealingStopsAtMax", 95.0f, 30.0f, false, 100.0f},
    {"SpendingClampsToo", 20.0f, -50.0f, true, 0.0f},
    {"SpendingRefillStopsAtMax", 99.0f, 5.0f, true, 100.0f},
};

class CharacterStatChange : public CharacterStatTest, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(CharacterStatChange, ClampsAndTellsTheDisplay)
{
    const ChangeCase& change = GetParam();
    stat.Current = change.start;

    if (change.spend)
        stat.SetAmount(change.amount);
    else
        stat.Change(change.amount);

    EXPECT_FLOAT_EQ(stat.Current, change.current);
    EXPECT_FLOAT_EQ(display.current, change.current);
    // The display is told the amount asked for, not the part that took effect: -150 arrives whole
    // although only 100 was there to lose.
    EXPECT_EQ(display.changes, change.spend ? std::vector<float>{} : std::vector<float>{change.amount})
        << "only Change makes the display react";
}

INSTANTIATE_TEST_SUITE_P(Changes, CharacterStatChange, testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterStatTest, SetupNeverClampsAndKeepsTheMaxForZero)
{
    // A maximum of 0 is not taken, so 100 stays, while the value of 0 beside it is.
    stat.Setup(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(stat.Max, 100.0f);
    EXPECT_FLOAT_EQ(stat.Current, 0.0f);

    stat.Setup(150.0f, 120.0f);
    EXPECT_FLOAT_EQ(stat.Max, 120.0f);
    EXPECT_FLOAT_EQ(stat.Current, 150.0f) << "the stat itself is not clamped";
    EXPECT_FLOAT_EQ(display.max, 120.0f);
    EXPECT_FLOAT_EQ(display.current, 120.0f) << "the display clamps what it shows";
}

TEST_F(CharacterStatTest, RegenerationOvershootsForOneStep)
{
    stat.RegenPerSecond = 25.0f; // 0.5 a step
    stat.Current = 99.9f;

    // 99.9 + 0.5 = 100.4, as the step adds without a clamp. The next step finds the value at or
    // above Max and sets it to 100 instead of adding.
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.4f);
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);
}

TEST_F(CharacterStatTest, ZeroRateNeverRegeneratesOrRefreshes)
{
    // Above the maximum on purpose: with a rate of 0 the step returns before it would pull the
    // value down to 100.
    stat.Current = 120.0f;
    Regenerate(100);
    EXPECT_FLOAT_EQ(stat.Current, 120.0f);
    EXPECT_EQ(display.redraws, 0);
}

TEST_F(CharacterStatTest, NewRateOrStepTakesEffectAtTheNextStep)
{
    // The three steps add 10 * 0.02 = 0.2, then 50 * 0.02 = 1, then 50 * 0.04 = 2. An amount kept
    // from the step before would miss the second or the third sum.
    stat.Current = 0.0f;
    stat.RegenPerSecond = 10.0f;
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 0.2f);

    stat.RegenPerSecond = 50.0f; // an upgrade
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 1.2f);

    runner.SetFixedDeltaTime(0.04f);
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 3.2f);
}

TEST_F(CharacterStatTest, RegenerationRefreshesTheDisplayOnceASecond)
{
    stat.Current = 0.0f;
    stat.RegenPerSecond = 1.0f;

    Regenerate(100); // two seconds of steps

    EXPECT_EQ(display.redraws, 2) << "the first step and one second later";
    // The second redraw comes after about 50 steps of 0.02, so it shows close to 1 while the stat
    // itself has gone on to about 2.
    EXPECT_NEAR(display.current, 1.0f, 0.05f) << "the display trails the stat by at most a second";
}
TEST_F(CharacterStatTest, ADisplayOnATimerRedrawsEveryPeriodFromTheFirstPeriodOn)
{
    GameObject& object = runner.GetScene().CreateGameObject("Timed");
    // DoSlowUpdate is read once, on creation, so the object stays inactive until both fields are
    // set.
    object.SetActive(false);
    RecordingDisplay& timed = object.AddComponent<RecordingDisplay>();
    timed.DoSlowUpdate = true;
    timed.SlowUpdateRate = 0.5f;
    object.SetActive(true);

    runner.Step(24, 0.02f); // 0.48 s
    EXPECT_EQ(timed.redraws, 0) << "not at creation";
    // 26 steps make 0.52 s, just past the first period; the 25 below bring it to 1.02 s, just past
    // the second.
    runner.Step(2, 0.02f);
    EXPECT_EQ(timed.redraws, 1);
    runner.Step(25, 0.02f);
    EXPECT_EQ(timed.redraws, 2);
}
} // namespace

namespace
{
// A HUD bar as the scene builds it: a display-only slider with its fill, and a blink image with the
// blink animator under it, bound to a health stat at 100.
class StatBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& canvas = ui.AddCanvas("Canvas");
        RectTransform& barRect = ui.AddElement("Health", canvas, {0.0f, 0.0f}, {400.0f, 40.0f});
        RectTransform& fill = ui.AddImage("Fill", barRect.GetGameObject(), {0.0f, 0.0f}, {400.0f, 40.0f});
        RectTransform& blink = ui.AddImage("Blink", barRect.GetGameObject(), {0.0f, 0.0f}, {400.0f, 40.0f});
        bar = &barRect.GetGameObject();
        // Switched off while the slider, the fill and the bar's settings are put in place, so that
        // StatBar finds them when it starts.
        bar->SetActive(false);
        slider = &bar->AddComponent<Slider>();
        slider->SetFillRect(&fill);
        animator = &blink.GetGameObject().AddComponent<Animator>();
        animator->SetController("StatBarBlink");
        // Counts writes of the Blink parameter, so a test sees that a blink was asked for without
        // playing the animation.
        animator->ParameterWritten.Add([this](const AnimatorParameterWrite& write) {
            if (write.id == Animator::StringToHash("Blink"))
                ++blinks;
        });
        statBar = &bar->AddComponent<StatBar>();
        statBar->DoSetColor = true;
        statBar->BarColor = Color(0.9f, 0.1f, 0.1f, 1.0f);
        bar->SetActive(true);
        stat.Current = 100.0f;
        stat.StatDisplay = statBar;
        // Fills the stat to its maximum and shows it. Setup does not report a change, so the count
        // of blinks starts at 0.
        stat.Setup();
    }

    UITestScene ui;
    GameObject* bar = nullptr;
    Slider* slider = nullptr;
    Animator* animator = nullptr;
    StatBar* statBar = nullptr;
    CharacterStat stat;
    int blinks = 0;
};

TEST_F(StatBarTest, DamageBlinksAndSpendingDoesNot)
{
    EXPECT_EQ(slider->GetFillRect()->GetComponent<UIImage>()->GetColor(), statBar->BarColor);

    stat.Change(-25.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(blinks, 1);

    // Takes the stat from 75 to 50, so the slider moves although the display is told of no change.
    stat.SetAmount(-25.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(blinks, 1) << "spending moves the bar without a blink";

    statBar->DoBlink = false;
    stat.Change(-25.0f);
    EXPECT_EQ(blinks, 1);
}

TEST_F(StatBarTest, BlinkPulsesTheImageAndReturnsToIdle)
{
    stat.Change(-10.0f);
    UIImage* image = animator->GetComponent<UIImage>();
    // The alpha is sampled on every frame, since the peak may fall on any of them. Within the 30
    // frames, 0.6 s, the pulse has to rise above 0.8, fade to 0 and come back to Idle.
    float brightest = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        ui.runner.Step(0.02f);
        brightest = std::max(brightest, image->GetColor().a);
    }
    EXPECT_GT(brightest, 0.8f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(StatBarTest, BlinkAskedForWhileHiddenPlaysOnceOnShowing)
{
    bar->SetActive(false);
    stat.Change(-10.0f);
    // A second hit while hidden, to show that waiting blinks merge into one and do not queue up.
    stat.Change(-10.0f);
    EXPECT_EQ(blinks, 0);

    bar->SetActive(true);
    EXPECT_EQ(blinks, 1);
    bar->SetActive(false);
    bar->SetActive(true);
    EXPECT_EQ(blinks, 1) << "the delayed blink is spent";
}

TEST_F(StatBarTest, ATouchNeverMovesTheBar)
{
    stat.Change(-50.0f);
    // Lands 190 to the right of the bar's middle, close to its end at 200. A slider that took
    // touches would jump to almost full instead of staying at half.
    ui.Tap(1, {960.0f + 190.0f, 540.0f});
    ui.runner.Step(3, 0.02f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
}

TEST_F(StatBarTest, DisplaysWithoutTheirElementLogAndSwitchOff)
{
    LogCapture log;
    StatBar& lone = ui.runner.GetScene().CreateGameObject("Lone").AddComponent<StatBar>();
    StatText& number = ui.runner.GetScene().CreateGameObject("Number").AddComponent<StatText>();
    // The number has no text to write to. A value must still be accepted, and it must add no
    // further error to the list below.
    number.SetCurrent(12.0f);

    EXPECT_FALSE(lone.IsEnabled());
    EXPECT_FALSE(number.IsEnabled());
    std::vector<std::string> errors;
    for (const LogEntry& entry : log.Entries())
        errors.push_back(entry.text);
    // Compared whole and in order: two errors from the bar, then one from the number, each said
    // once.
    EXPECT_EQ(errors, (std::vector<std::string>{"Can't find Slider", "Can't find blinkingAnimator",
                                                "Can't find Text"}));
}

TEST_F(StatBarTest, NumberShowsTheValueRounded)
{
    GameObject& object = ui.runner.GetScene().CreateGameObject("Number");
    Text& text = object.AddComponent<Text>();
    StatText& number = object.AddComponent<StatText>();

    number.Setup(100.0f, 37.6f);

    EXPECT_EQ(text.GetText(), "38");
}

// A world bar with a front to scale and a number, as over the demo's dummies.
class WorldStatBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& object = runner.GetScene().CreateGameObject("Bar");
        // Inactive until the front is assigned. The label is not handed over: the bar has to find
        // the TextMesh among its children.
        object.SetActive(false);
        GameObject& front = runner.GetScene().CreateGameObject("Front");
        front.GetTransform().SetParent(&object.GetTransform(), false);
        GameObject& label = runner.GetScene().CreateGameObject("Label");
        label.GetTransform().SetParent(&object.GetTransform(), false);
        label.AddComponent<TextMesh>();
        bar = &object.AddComponent<WorldStatBar>();
        bar->SpriteFrontTrf = &front.GetTransform();
        object.SetActive(true);
        // The local references hide the members of the same name, hence this->.
        this->front = &front;
        this->label = &label;
    }

    HeadlessRunner runner;
    WorldStatBar* bar = nullptr;
    GameObject* front = nullptr;
    GameObject* label = nullptr;
};

TEST_F(WorldStatBarTest, ShowsOnlyBetweenEmptyAndFull)
{
    // The scale keeps the exact share, 37.4 / 100 = 0.374, while the label shows whole numbers.
    bar->Setup(100.0f, 37.4f);
    EXPECT_TRUE(front->IsActiveSelf());
    EXPECT_FLOAT_EQ(front->GetTransform().GetLocalScale().x, 0.374f);
    EXPECT_EQ(label->GetComponent<TextMesh>()->GetText(), "37/100");

    bar->SetCurrent(100.0f);
    EXPECT_FALSE(front->IsActiveSelf());
    EXPECT_FALSE(label->IsActiveSelf());
    bar->SetCurrent(50.0f);
    EXPECT_TRUE(label->IsActiveSelf());
    bar->SetCurrent(0.0f);
    EXPECT_FALSE(front->IsActiveSelf());
}

// A scene's dummy holds 1000 HP and is never set up: its first hit still draws the bar against 1000.
TEST_F(WorldStatBarTest, AStatNeverSetUpShowsItsFirstHitAgainstItsOwnMax)
{
    CharacterStat health;
    health.Max = 1000.0f;
    health.Current = 1000.0f;
    health.StatDisplay = bar;

    // The stat sends its Max along with the value, so the bar shows 980 / 1000 = 0.98. Against the
    // display's default of 100 the value would be clamped to full, and a full bar is hidden.
    health.Change(-20.0f);

    EXPECT_FLOAT_EQ(bar->max, 1000.0f);
    EXPECT_TRUE(front->IsActiveSelf()) << "a hurt dummy shows its bar";
    EXPECT_FLOAT_EQ(front->GetTransform().GetLocalScale().x, 0.98f);
}
} // namespace
