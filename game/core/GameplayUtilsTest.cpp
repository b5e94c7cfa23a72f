/*
 * Checks pausing and screenshots on a headless runner whose time scale, clock and screen size the
 * tests set themselves. The pause rows replay a string of calls and compare the time scale, the
 * pause answer and the mute together. The screenshot rows fix the local time and write into a
 * temporary folder, so both the name and the file can be checked.
 */
#include "game/core/GameplayUtils.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/BaseProfile.h"
#include "game/core/SoundManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
class GameplayUtilsTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    TestProfileStore store{"gameplay-utils"};
};

struct PauseCase
{
    const char* name;
    float scale;       // before the first call
    const char* calls; // P pause, R resume
    float scaleAfter;
    bool paused;
};

// Each row catches one way of losing the game's speed: a second pause that remembers 0, a resume
// that always gives 1, a resume that keeps nothing when no pause came first.
const PauseCase PauseCases[] = {
    {"PauseStops", 0.5f, "P", 0.0f, true},
    {"PauseTwiceResumeOnce", 0.5f, "PPR", 0.5f, false},
    {"SlowMotionSurvivesTwoRounds", 0.25f, "PRPR", 0.25f, false},
    {"ResumeWithoutPauseGivesOne", 0.5f, "R", 1.0f, false},
};

class GamePause : public GameplayUtilsTest, public testing::WithParamInterface<PauseCase>
{
};

TEST_P(GamePause, ResumeRestoresTheScaleFromBeforeTheFirstPause)
{
    Time::SetTimeScale(GetParam().scale);
    // Traced for PPR from 0.5: the first P stores 0.5 and sets 0, the second sees 0 and stores
    // nothing, and R restores 0.5. R alone sets the initial 1, whatever the scale was.
    for (const char* call = GetParam().calls; *call; ++call)
        *call == 'P' ? GameplayUtils::PauseGame() : GameplayUtils::ResumeGame();

    EXPECT_EQ(Time::TimeScale(), GetParam().scaleAfter);
    EXPECT_EQ(GameplayUtils::OnPause(), GetParam().paused);
    EXPECT_EQ(SoundManager::Instance().IsGameSoundMuted(), GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(Calls, GamePause, testing::ValuesIn(PauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayUtilsTest, PauseSilencesOnlyTheRunningGamesSounds)
{
    SoundManager& sound = SoundManager::Instance();
    // Set before the listeners are added, so their lists hold only what the pause and the resume
    // send.
    sound.SetSoundValue(0.8f);
    std::vector<float> game;
    std::vector<float> effects;
    sound.GameSoundChanged.Add([&](float value) { game.push_back(value); });
    sound.SoundChanged.Add([&](float value) { effects.push_back(value); });

    GameplayUtils::PauseGame();
    GameplayUtils::ResumeGame();

    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.8f}));
    // Both calls also notify this listener, but with the volume unchanged; only the game's sounds
    // get the 0.
    EXPECT_EQ(effects, (std::vector<float>{0.8f, 0.8f}));
    // The mute must not reach the profile, or the player's chosen volume would be lost by pausing.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.8f);
}

struct ScreenshotCase
{
    const char* name;
    int superSize;
    DateTime now; // local
    const char* file;
};

// The rows share a 1280 x 720 screen. On the twelve-hour clock 13 is written 01, and the hour
// after midnight is written 12, not 00.
const ScreenshotCase ScreenshotCases[] = {
    {"FactorZeroCountsAsOne", 0, {2024, 3, 7, 13, 5, 9}, "screen-1280x720-240307-010509.png"},
    {"FactorTwoDoublesTheSize", 2, {2024, 3, 7, 13, 5, 9}, "screen-2560x1440-240307-010509.png"},
    {"MidnightHourReadsTwelve", 1, {2024, 12, 31, 0, 30, 0}, "screen-1280x720-241231-123000.png"},
};

class Screenshot : public GameplayUtilsTest, public testing::WithParamInterface<ScreenshotCase>
{
protected:
    void SetUp() override
    {
        // Emptied first, so a file left by an earlier process with the same id can't satisfy the
        // check that the file exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Application::SetPersistentDataPath(folder.string());
        runner.SetScreenSize(1280, 720);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // One folder per process: ctest runs the rows side by side.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("herocity-screenshot-" + std::to_string(::getpid()));
};

TEST_P(Screenshot, IsNamedBySizeAndLocalTimeAndWrittenAtTheEndOfTheFrame)
{
    runner.GetClock().SetLocalNow(GetParam().now);
    // Must exist before the screenshot is taken, since the log line is written during that call.
    LogCapture log;

    std::string path = GameplayUtils::PerformScreenshot(GetParam().superSize);
    // The path is returned at once but the file appears only at the end of a frame, so the step
    // has to come before the check on disk.
    runner.Step();

    EXPECT_EQ(std::filesystem::path(path), folder / GetParam().file);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot saved to location: " + path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Names, Screenshot, testing::ValuesIn(ScreenshotCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
