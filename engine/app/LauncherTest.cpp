/*
 * Runs the launcher end to end and checks what a caller sees: the exit code, the logged error, the
 * screenshot file and its pixels. These launches play two headless frames through
 * Launcher::Launch. The seed cases skip the launcher and build a runner directly, then compare the
 * first random number drawn with that of a fresh generator on the same seed.
 */
#include "engine/app/Launcher.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace
{
struct LaunchCase
{
    const char* name;
    std::string scene;
    std::string screenshot;
    int exitCode;
    const char* logged; // a fragment of an error the run logs, or nothing
};

void PrintTo(const LaunchCase& launchCase, std::ostream* out)
{
    *out << launchCase.name;
}

// The process id keeps test processes that run side by side from sharing a file, as in
// LauncherTest-4242-shot.png.
std::string TempPng(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("LauncherTest-" + std::to_string(getpid()) + "-" + what + ".png"))
        .string();
}

const LaunchCase LaunchCases[] = {
    {"SceneThatLoads", "Start", "", Launcher::ExitOk, nullptr},
    {"SceneThatLoadsWithItsScreenshot", "Start", TempPng("shot"), Launcher::ExitOk, nullptr},
    {"NoSuchScene", "NoSuch", "", Launcher::ExitBadStart, "no scene 'NoSuch'"},
    {"ScreenshotThatCannotBeWritten", "Start", "/nonexistent-folder/shot.png", Launcher::ExitScreenshotFailed,
     nullptr},
};
} // namespace

class LauncherExit : public testing::TestWithParam<LaunchCase>
{
};

TEST_P(LauncherExit, ExitsWithTheRunsOutcome)
{
    RunOptions options;
    options.headless = true;
    // Set explicitly, because 0 would make a headless run play DefaultHeadlessFrames, 300 of them.
    options.frames = 2;
    options.scene = GetParam().scene;
    options.screenshot = GetParam().screenshot;
    LogCapture log;

    EXPECT_EQ(Launcher::Launch(options), GetParam().exitCode);

    if (GetParam().logged)
    {
        EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged));
    }
    if (GetParam().exitCode == Launcher::ExitOk && !GetParam().screenshot.empty())
    {
        // remove returns true only when there was a file to delete, so this one call both checks
        // for the screenshot and cleans it up.
        EXPECT_TRUE(std::filesystem::remove(GetParam().screenshot)) << "the screenshot was written";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LauncherExit, testing::ValuesIn(LaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without any display a headless run's screenshot is still a picture of the scene: the bare stage's
// box stands in the middle of the frame, against the camera's background above it.
TEST(LauncherHeadlessScreenshot, ShowsTheSceneNotOnlyTheBackground)
{
    RunOptions options;
    options.headless = true;
    options.frames = 2;
    options.width = 160;
    options.height = 120;
    options.scene = "Start";
    options.screenshot = TempPng("headless-scene");
    LogCapture log;

    ASSERT_EQ(Launcher::Launch(options), Launcher::ExitOk);

    const Image shot = Image::ReadPng(options.screenshot);
    // Deleted before the size checks, so a failed ASSERT leaves no file behind.
    std::filesystem::remove(options.screenshot);
    ASSERT_EQ(shot.GetWidth(), 160);
    ASSERT_EQ(shot.GetHeight(), 120);
    // The three samples share the middle column of a 160 by 120 frame: row 2 is just under the top
    // edge, row 60 is the centre and row 110 is near the bottom.
    const std::uint32_t background = shot.GetPixel(80, 2);
    EXPECT_NE(shot.GetPixel(80, 60), background) << "the box";
    EXPECT_NE(shot.GetPixel(80, 110), background) << "the ground under it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

namespace
{
struct SeedCase
{
    const char* name;
    bool needsDisplay;
    std::uint32_t (*firstDraw)(const RunOptions& options); // the run's first random number
};

// Building the runner is what applies the seed. No frame is stepped before the draw, as game code
// in it could take numbers first.
template <typename Runner> std::uint32_t FirstDraw(const RunOptions& options)
{
    Runner runner(options);
    return Random::Global().NextUInt();
}

void PrintTo(const SeedCase& seedCase, std::ostream* out)
{
    *out << seedCase.name;
}

// Both instantiations have the same signature, so one table can hold different runner types.
const SeedCase SeedCases[] = {
    {"Headless", false, FirstDraw<HeadlessRunner>},
    {"Windowed", true, FirstDraw<WindowedRunner>},
};
} // namespace

class LauncherSeed : public testing::TestWithParam<SeedCase>
{
};

// --seed reaches the game's random numbers whichever runner plays.
TEST_P(LauncherSeed, TheSeedStartsTheRandomNumbers)
{
    if (GetParam().needsDisplay && !std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display: run under xvfb-run";
    // Two seeds, so that a runner stuck on one fixed seed does not pass by luck.
    for (std::uint32_t seed : {5u, 6u})
    {
        RunOptions options;
        options.width = 64;
        options.height = 48;
        options.seed = seed;
        EXPECT_EQ(GetParam().firstDraw(options), Random(seed).NextUInt()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, LauncherSeed, testing::ValuesIn(SeedCases),
                         [](const auto& info) { return std::string(info.param.name); });
