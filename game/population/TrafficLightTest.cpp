#include "game/population/TrafficLight.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using LightColor = TrafficLight::TrafficLightColor;

// A light of red 20 s, yellow 4 s and green 20 s with one lamp per colour and a stop box that red and
// yellow share, as the city's crossings have them.
class TrafficLightTest : public testing::Test
{
protected:
    // Made inactive, so the entries are read when it is switched on.
    TrafficLight& MakeLight(bool redFirst, std::vector<float> times = {20.0f, 4.0f, 20.0f})
    {
        object.SetActive(false);
        TrafficLight& light = object.AddComponent<TrafficLight>();
        light.RedFirst = redFirst;
        std::vector<std::vector<Ref<GameObject>>> objects = {{&red, &box}, {&yellow, &box}, {&green}};
        for (std::size_t i = 0; i < times.size(); ++i)
            light.LightAndObjects.push_back({static_cast<LightColor>(i), times[i], objects[i % 3]});
        return light;
    }

    GameObject& Child(const char* name)
    {
        GameObject& child = runner.GetScene().CreateGameObject(name);
        child.GetTransform().SetParent(&object.GetTransform());
        return child;
    }

    // Steps until the scaled clock reaches `seconds`, noting every colour change with its time.
    void RunUntil(float seconds)
    {
        while (Time::CurrentTime() < seconds - 1e-4f)
        {
            runner.Step(0.02f);
            const TrafficLight* light = object.GetComponent<TrafficLight>();
            if (changes.empty() || changes.back().second != light->CurrentColor())
                changes.push_back({Time::CurrentTime(), light->CurrentColor()});
        }
    }

    std::string Shown() const
    {
        std::string shown;
        for (const GameObject* lamp : {&red, &yellow, &green, &box})
            if (lamp->IsActiveSelf())
                shown += (shown.empty() ? "" : " ") + lamp->GetName();
        return shown;
    }

    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Light");
    GameObject& red = Child("Red");
    GameObject& yellow = Child("Yellow");
    GameObject& green = Child("Green");
    GameObject& box = Child("StopBox");
    std::vector<std::pair<float, LightColor>> changes;
};

struct CycleCase
{
    const char* name;
    bool redFirst;
    std::vector<std::pair<float, LightColor>> changes; // seconds of game time
};

// The end colours run half their time at each end of a pass, so the first red is 10 s and every later
// one 20 s; the cleared light shows the opposite phase. A period is 48 s.
const CycleCase CycleCases[] = {
    {"RedFirst",
     true,
     {{0, LightColor::Red},
      {10, LightColor::Yellow},
      {14, LightColor::Green},
      {34, LightColor::Yellow},
      {38, LightColor::Red},
      {58, LightColor::Yellow},
      {62, LightColor::Green},
      {82, LightColor::Yellow}}},
    {"Cleared",
     false,
     {{0, LightColor::Green},
      {10, LightColor::Yellow},
      {14, LightColor::Red},
      {34, LightColor::Yellow},
      {38, LightColor::Green},
      {58, LightColor::Yellow},
      {62, LightColor::Red},
      {82, LightColor::Yellow}}},
};

class TrafficLightCycle : public TrafficLightTest, public testing::WithParamInterface<CycleCase>
{
};

TEST_P(TrafficLightCycle, RunsForwardAndBackOnTheGameClock)
{
    MakeLight(GetParam().redFirst);
    object.SetActive(true);

    RunUntil(84.0f);

    const auto& expected = GetParam().changes;
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // A switch falls on the first step at or after its time: a step late at most, each switch.
        EXPECT_NEAR(changes[i].first, expected[i].first, 0.02f * static_cast<float>(i + 1) + 1e-3f) << i;
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lights, TrafficLightCycle, testing::ValuesIn(CycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficLightTest, RedAndYellowHoldTheStopBoxGreenOnlyItsLamp)
{
    MakeLight(true);
    object.SetActive(true);
    EXPECT_EQ(Shown(), "Red StopBox");

    RunUntil(12.0f);
    EXPECT_EQ(Shown(), "Yellow StopBox");
    RunUntil(20.0f);
    EXPECT_EQ(Shown(), "Green");
}

TEST_F(TrafficLightTest, SwitchedOnLateJoinsTheCycleWhereTheClockIs)
{
    TrafficLight& light = MakeLight(true);
    RunUntil(30.0f);

    // The second pass runs backward: 30 s is 6 s into its 10 s of green.
    object.SetActive(true);
    ASSERT_EQ(light.CurrentColor(), LightColor::Green);
    EXPECT_NEAR(light.CurrentSignalLength(), 4.0f, 0.03f);
    EXPECT_EQ(Shown(), "Green");

    changes.clear();
    RunUntil(39.0f);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1].first, 34.0f, 0.03f);
    EXPECT_EQ(changes[1].second, LightColor::Yellow);
    EXPECT_EQ(changes[2].second, LightColor::Red);
}

TEST_F(TrafficLightTest, SwitchedOnAgainResynchronises)
{
    TrafficLight& light = MakeLight(true);
    object.SetActive(true);
    RunUntil(5.0f);

    light.SetEnabled(false);
    RunUntil(20.0f);
    EXPECT_EQ(light.CurrentColor(), LightColor::Red); // disabled, it keeps what it shows
    EXPECT_EQ(Shown(), "Red StopBox");

    light.SetEnabled(true);
    EXPECT_EQ(light.CurrentColor(), LightColor::Green);
    EXPECT_NEAR(light.CurrentSignalLength(), 4.0f, 0.03f);
    EXPECT_EQ(Shown(), "Green");
}

TEST_F(TrafficLightTest, OneEntryIsHalvedTwice)
{
    TrafficLight& light = MakeLight(true, {8.0f});
    object.SetActive(true);

    EXPECT_FLOAT_EQ(light.LightAndObjects[0].ActiveTime, 2.0f);
    EXPECT_FLOAT_EQ(light.CycleTime(), 2.0f);
}

TEST_F(TrafficLightTest, AnEntryWithoutObjectsStillGivesItsLength)
{
    TrafficLight& light = MakeLight(true);
    light.LightAndObjects[2].Objects.clear();
    object.SetActive(true);

    float length = -1.0f;
    light.SetLightObjectsStatus(LightColor::Green, true, length);
    EXPECT_FLOAT_EQ(length, 10.0f);
    light.SetLightObjectsStatus(LightColor::None, true, length);
    EXPECT_FLOAT_EQ(length, 0.0f);
}

TEST_F(TrafficLightTest, APhaseRoundedPastTheEndTakesTheLastEntry)
{
    TrafficLight& light = MakeLight(false, {0.1f, 0.7f, 0.3f});
    object.SetActive(true);

    float length = -1.0f;
    bool forward = true;
    // Past the float sum of the times, as a phase taken modulo a differently rounded total can be.
    const float beyond = light.CycleTime() * 1.0001f;
    EXPECT_EQ(light.CalculateCurrentColor(beyond, true, length, forward), LightColor::Red);
    EXPECT_FALSE(forward);
    EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(light.CalculateCurrentColor(beyond, false, length, forward), LightColor::Green);
    EXPECT_TRUE(forward);
}

struct DarkCase
{
    const char* name;
    std::vector<float> times;
    const char* shown; // a light hides only the objects of its entries
};

const DarkCase DarkCases[] = {
    {"NoEntries", {}, "Red Yellow Green StopBox"},
    {"AllZero", {0.0f, 0.0f, 0.0f}, ""},
    {"Negative", {-20.0f, 4.0f, 2.0f}, ""},
};

class TrafficLightDark : public TrafficLightTest, public testing::WithParamInterface<DarkCase>
{
};

TEST_P(TrafficLightDark, ACycleWithoutTimeLogsOnceAndStaysDark)
{
    LogCapture log;
    TrafficLight& light = MakeLight(true, GetParam().times);
    object.SetActive(true);
    RunUntil(3.0f);
    light.SetEnabled(false);
    light.SetEnabled(true);
    RunUntil(4.0f);

    EXPECT_TRUE(light.IsDark());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Light'"));
    EXPECT_EQ(Shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Lights, TrafficLightDark, testing::ValuesIn(DarkCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
