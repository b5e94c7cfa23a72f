#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The debug scenes with the hero or his sounds: each hands his set-up the parts it asks for (the
// crosshair, the get-in and get-out buttons), and the sound demo's fly camera, with no vehicle
// interactions, is not given an unbuttoned manager by the sounds asking whether he drives, so none
// starts with a warning that something is not set.
const char* const HudDemoScenes[] = {"CarDamageDemo", "FiringRangeDemo", "SmartNpcDemo", "RagdollDemo",
                                     "HeroBodyDemo",  "ProgressionDemo", "SoundDemo"};

constexpr const char* FirstRunNotice = "Cant find saved loadout";

class DemoScenesStart : public testing::TestWithParam<const char*>
{
};

TEST_P(DemoScenesStart, WithNothingToWarnOf)
{
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{std::string("demo-start-") + GetParam()};
    SceneManager::Get().LoadScene(GetParam());
    runner.Step(60, 0.02f);
    for (const LogEntry& entry : log.Entries())
    {
        if (entry.text.find(FirstRunNotice) != std::string::npos) // a fresh profile's, as on any first run
            continue;
        EXPECT_EQ(static_cast<int>(entry.level), static_cast<int>(LogLevel::Info)) << entry.text;
    }
}

INSTANTIATE_TEST_SUITE_P(HudScenes, DemoScenesStart, testing::ValuesIn(HudDemoScenes),
                         [](const auto& info) { return std::string(info.param); });
} // namespace
