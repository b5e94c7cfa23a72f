#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> StemsIn(const fs::path& folder)
{
    std::vector<std::string> stems;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                stems.push_back(entry.path().stem().string());
    return stems;
}

// What the game ships must read without a single repair: a repaired document still plays, so a
// typo in a state or parameter name would otherwise only show as a figure stuck in one pose.
TEST(AnimationAssets, ShippedDocumentsReadCleanly)
{
    AnimationAssets assets;
    fs::path folder = assets.GetFolder();
    LogCapture log;

    for (const std::string& name : StemsIn(folder))
    {
        auto controller = assets.GetController(name);
        EXPECT_EQ(controller->name, name) << "a controller is looked up by its file's name";
        EXPECT_FALSE(controller->layers.empty()) << name;
    }
    for (const std::string& name : StemsIn(folder / "avatars"))
        EXPECT_FALSE(assets.GetAvatar(name)->bones.empty()) << name;
    for (const std::string& name : StemsIn(folder / "clips"))
        assets.GetClip(name);

    for (const LogEntry& entry : log.Entries())
        ADD_FAILURE() << entry.text;
}

struct LocomotionCase
{
    const char* name;
    std::vector<float> speeds; // Speed for each second of play
    const char* state;
};

// The hero's locomotion follows Speed in m/s; a second per step lets every fade finish.
const LocomotionCase LocomotionCases[] = {
    {"StandsStill", {0.0f, 0.05f}, "Idle"},
    {"Walks", {1.2f}, "Walk"},
    {"RunsThroughAWalk", {6.0f, 6.0f}, "Run"},
    {"SlowsToAWalk", {6.0f, 6.0f, 2.0f}, "Walk"},
    {"StopsFromARun", {6.0f, 6.0f, 0.0f, 0.0f}, "Idle"},
};

class HeroLocomotion : public testing::TestWithParam<LocomotionCase>
{
};

TEST_P(HeroLocomotion, FollowsSpeed)
{
    AnimationAssets assets;
    AnimatorPlayback playback(assets.GetController("HeroLocomotion"));
    AnimatorCallbacks quiet;
    int speed = playback.GetController()->parameters.at(0).id;

    for (float value : GetParam().speeds)
    {
        playback.Parameters().SetFloat(speed, value);
        for (int frame = 0; frame < 20; ++frame)
            playback.Evaluate(0.05f, 1.0f, quiet);
    }

    EXPECT_TRUE(playback.GetCurrentStateInfo(0).IsName(GetParam().state));
    EXPECT_FALSE(playback.IsInTransition(0));
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeroLocomotion, testing::ValuesIn(LocomotionCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
