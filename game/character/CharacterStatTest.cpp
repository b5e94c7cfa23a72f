#include "game/character/CharacterStat.h"

#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A display that writes down what the stat tells it.
class RecordingDisplay : public CharacterStatDisplay
{
public:
    void UpdateDisplayValue() override { ++redraws; }
    void OnChanged(float amount) override { changes.push_back(amount); }

    int redraws = 0;
    std::vector<float> changes;
};

// The stat's owner: one regeneration step per physics step, as the player does.
class StatOwner : public Component
{
public:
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
        runner.SetFixedDeltaTime(0.02f);
    }

    void Regenerate(int steps)
    {
        owner.stat = &stat;
        runner.StepPhysics(steps);
    }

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
    EXPECT_EQ(display.changes, change.spend ? std::vector<float>{} : std::vector<float>{change.amount})
        << "only Change makes the display react";
}

INSTANTIATE_TEST_SUITE_P(Changes, CharacterStatChange, testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterStatTest, SetupNeverClampsAndKeepsTheMaxForZero)
{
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

    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.4f);
    Regenerate(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);
}

TEST_F(CharacterStatTest, ZeroRateNeverRegeneratesOrRefreshes)
{
    stat.Current = 120.0f;
    Regenerate(100);
    EXPECT_FLOAT_EQ(stat.Current, 120.0f);
    EXPECT_EQ(display.redraws, 0);
}

TEST_F(CharacterStatTest, NewRateOrStepTakesEffectAtTheNextStep)
{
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
    EXPECT_NEAR(display.current, 1.0f, 0.05f) << "the display trails the stat by at most a second";
}
} // namespace
