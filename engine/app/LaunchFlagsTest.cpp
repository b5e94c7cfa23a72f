/*
 * Checks the command-line parser from a table: a case pairs arguments with a predicate on the
 * parsed flags, or with an empty one when Parse must refuse them. One parameterised test runs the
 * table, and a refusal must also log exactly one error. A separate test holds the usage text to a
 * list of flags.
 */
#include "engine/app/LaunchFlags.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct FlagsCase
{
    const char* name;
    std::vector<const char*> arguments;
    std::function<bool(const LaunchFlags&)> holds; // empty: the arguments are refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FlagsCase's namespace; a
// failure then shows the case's name instead of raw bytes.
void PrintTo(const FlagsCase& flagsCase, std::ostream* out)
{
    *out << flagsCase.name;
}

// The size cases sit around the limits: 16384 by 4096 is exactly MaxPixels and passes, 16385 is
// one past MaxSide, and 16384 by 16384 has two allowed sides but four times the pixels.
const FlagsCase FlagsCases[] = {
    {"NoneGiveTheDefaults",
     {},
     [](const LaunchFlags& f) {
         return !f.help && !f.options.headless && f.options.paced && !f.options.seed &&
                f.options.frames == 0 && f.options.width == RunOptions::DefaultWidth &&
                f.options.height == RunOptions::DefaultHeight;
     }},
    {"EveryValueLandsInItsField",
     {"--headless", "--frames", "7", "--screenshot", "a.png", "--data-dir", "d", "--scene", "Start", "--seed",
      "5", "--width", "640", "--height", "480"},
     [](const LaunchFlags& f) {
         const RunOptions& o = f.options;
         return o.headless && o.frames == 7 && o.screenshot == "a.png" && o.dataDir == "d" &&
                o.scene == "Start" && o.seed == 5u && o.width == 640 && o.height == 480;
     }},
    {"UnpacedWindow",
     {"--unpaced"},
     [](const LaunchFlags& f) { return !f.options.paced && !f.options.headless; }},
    {"SeedZeroIsASeed", {"--seed", "0"}, [](const LaunchFlags& f) { return f.options.seed == 0u; }},
    {"Help", {"--help"}, [](const LaunchFlags& f) { return f.help; }},
    {"UnknownFlag", {"--fast"}, {}},
    {"MissingValue", {"--frames"}, {}},
    {"ZeroFrames", {"--frames", "0"}, {}},
    {"NegativeWidth", {"--width", "-3"}, {}},
    {"TrailingText", {"--height", "480px"}, {}},
    {"NegativeSeed", {"--seed", "-1"}, {}},
    {"LargestSide",
     {"--width", "16384", "--height", "4096"},
     [](const LaunchFlags& f) { return f.options.width == 16384 && f.options.height == 4096; }},
    {"WidthBeyondAnyScreen", {"--headless", "--width", "2147483647", "--height", "2"}, {}},
    {"HeightPastTheLargestSide", {"--height", "16385"}, {}},
    {"MorePixelsThanAScreenshotHolds", {"--width", "16384", "--height", "16384"}, {}},
    {"SceneInAFolder",
     {"--scene", "Demos/Physics_2-b"},
     [](const LaunchFlags& f) { return f.options.scene == "Demos/Physics_2-b"; }},
    {"SceneOutsideScenes", {"--scene", "../config/City"}, {}},
    {"SceneFromTheRoot", {"--scene", "/etc/passwd"}, {}},
    {"SceneInAnEmptyFolder", {"--scene", "Demos//City"}, {}},
    {"SceneWithASpace", {"--scene", "My City"}, {}},
};
} // namespace

class LaunchFlagsParse : public testing::TestWithParam<FlagsCase>
{
};

TEST_P(LaunchFlagsParse, ReadsTheCommandLine)
{
    LogCapture log;

    std::optional<LaunchFlags> flags = LaunchFlags::Parse(GetParam().arguments);

    if (!GetParam().holds)
    {
        EXPECT_FALSE(flags.has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a refusal says why";
        return;
    }
    // ASSERT, not EXPECT: the next line dereferences flags, which must not be empty.
    ASSERT_TRUE(flags.has_value());
    EXPECT_TRUE(GetParam().holds(*flags));
}

// The case's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, LaunchFlagsParse, testing::ValuesIn(FlagsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The usage lists every flag the parser reads, each on its own line.
TEST(LaunchFlagsTest, UsageHasOneLinePerFlag)
{
    const std::string usage = LaunchFlags::Usage();
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--data-dir", "--scene", "--seed",
                             "--width", "--height", "--unpaced", "--help"})
    {
        // The line break and indent keep out mentions inside another flag's text, and the space
        // after the flag demands its whole name.
        const std::string line = std::string("\n  ") + flag + " ";
        // Equal first and last positions mean at most one such line; they are also equal when both
        // are npos, which the next check rules out.
        EXPECT_EQ(usage.find(line), usage.rfind(line)) << flag;
        EXPECT_NE(usage.find(line), std::string::npos) << flag;
    }
}
