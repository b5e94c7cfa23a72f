#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct MenuCase
{
    const char* name;
    bool detected; // the stored "PerformanceDetected"
    bool plays;
};

const MenuCase MenuCases[] = {
    {"AfterTheDeviceTest", true, true},
    {"BeforeTheDeviceTest", false, false},
};

class MenuMusicTest : public testing::TestWithParam<MenuCase>
{
protected:
    HeadlessRunner runner;
    TestProfileStore store{"menu-music"};
};

// The shipped menu plays one of its tracks once the device test is behind the player; the track runs
// on the audio clock, a second of playback a second.
TEST_P(MenuMusicTest, PlaysATrackOnceTheDeviceIsTested)
{
    PerformanceDetecting::SetPerformanceDetected(GetParam().detected);
    SceneManager::Get().LoadScene("Menu");
    runner.Step(10, 0.05f);

    BackgroundMusic* music = BackgroundMusic::Instance();
    ASSERT_NE(music, nullptr);
    AudioSource& source = *music->GetAudioSource();
    ASSERT_EQ(source.IsPlaying(), GetParam().plays);
    if (!GetParam().plays)
        return;
    float before = source.GetTime();
    runner.Step(20, 0.05f);
    EXPECT_NEAR(source.GetTime() - before, 1.0f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Flag, MenuMusicTest, testing::ValuesIn(MenuCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
