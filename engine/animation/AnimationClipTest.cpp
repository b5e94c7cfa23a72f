/*
 * Checks how clips are read and evaluated, mostly on one small clip that Stride builds from JSON
 * text, so those tests pass through the reader as well. They cover sampling, wrapped and held
 * times, root travel across loops and the order of events. The last two feed in a broken document
 * and a controller whose state merges its own settings with those of its clip.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A root that walks 2 m forward per second-long loop, and an arm raised along a straight line.
std::shared_ptr<AnimationClip> Stride(bool loop)
{
    // The tangents equal the slope of each line (2 m/s and 90 degrees/s), so the curves are
    // straight and expected values follow by proportion. The root curve comes first and makes
    // track 0, the arm track 1. The later event is listed first, which gives the reader something
    // to sort.
    auto clip = AnimationClip::Read(R"({ "name": "Stride", "length": 1, "loop": )" +
                                        std::string(loop ? "true" : "false") +
                                        R"(, "curves": [
        { "path": "", "property": "position.z", "keys": [ [0, 0, 2, 2], [1, 2, 2, 2] ] },
        { "path": "metarig/arm", "property": "rotation.z", "keys": [ [0, 0, 90, 90], [1, 90, 90, 90] ] } ],
      "events": [ { "time": 0.75, "method": "Late" }, { "time": 0.25, "method": "Early", "argument": "x" } ] })",
                                    "stride.json");
    return clip;
}

TEST(AnimationClip, SamplesOnlyTheChannelsItAnimates)
{
    auto clip = Stride(true);
    ASSERT_EQ(clip->tracks.size(), 2u);
    const ClipTrack& arm = clip->tracks[1];
    BoneValues values;
    // Distinct non-zero values, so that a channel overwritten by mistake would show.
    values.position = {1.0f, 2.0f, 3.0f};
    values.euler = {10.0f, 20.0f, 30.0f};

    clip->Sample(arm, 0.25f, values);

    // A quarter of the way to 90 degrees is 22.5; x and y have no curve and keep their values.
    EXPECT_EQ(values.euler, Vector3(10.0f, 20.0f, 22.5f));
    EXPECT_EQ(values.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(values.scale, Vector3::One);
}

struct TimeCase
{
    const char* name;
    bool loop;
    float seconds;
    float clipTime;
};

// Expected times rest on the clip's length of 1 s.
const TimeCase TimeCases[] = {
    {"LoopWraps", true, 1.25f, 0.25f},
    {"LoopWrapsBackward", true, -0.25f, 0.75f},
    {"OnceHoldsTheEnd", false, 1.25f, 1.0f},
    {"OnceHoldsTheStart", false, -0.5f, 0.0f},
};

class ClipTimes : public testing::TestWithParam<TimeCase>
{
};

TEST_P(ClipTimes, WrapOrHold)
{
    EXPECT_FLOAT_EQ(Stride(GetParam().loop)->ClipTime(GetParam().seconds), GetParam().clipTime);
}

INSTANTIATE_TEST_SUITE_P(Playheads, ClipTimes, testing::ValuesIn(TimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClip, RootDeltaCountsTheLoopsPassed)
{
    EXPECT_NEAR(Stride(true)->RootDelta(0.5f, 2.25f).z, 3.5f, 1e-5f) << "2 m a loop over 1.75 loops";
    // From 1 m at 0.5 s to the 2 m held at the end.
    EXPECT_NEAR(Stride(false)->RootDelta(0.5f, 2.25f).z, 1.0f, 1e-5f)
        << "a clip played once stops at its end";
    // Both times lie in the second loop, so no loop is added: 0.5 m - 1 m.
    EXPECT_NEAR(Stride(true)->RootDelta(1.5f, 1.25f).z, -0.5f, 1e-5f) << "backward moves back";
}

TEST(AnimationClip, EventsAreNormalizedAndInTimeOrder)
{
    auto clip = Stride(true);

    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].method, "Early");
    EXPECT_EQ(std::get<std::string>(clip->events[0].argument), "x");
    // The clip lasts 1 s, so normalized times equal the document's seconds.
    EXPECT_FLOAT_EQ(clip->events[0].normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(clip->events[1].normalizedTime, 0.75f);
}

TEST(AnimationClip, BrokenCurvesAreSkippedAndLogged)
{
    // Must exist before the clip is read, since the messages are logged during Read.
    LogCapture log;

    auto clip = AnimationClip::Read(R"({ "length": 0, "curves": [
        { "path": "a", "property": "colour.r", "keys": [ [0, 1] ] },
        { "path": "b", "property": "position.y", "keys": [ [0, 1], [0.5], "x", [1, 2] ] } ] })",
                                    "broken.json");

    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown property 'colour.r'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not [time, value]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "using 1 s"));
    // Curve "a" is refused for its property before it gets a track. Curve "b" stays, with two of
    // its four keys: [0.5] has too few numbers and "x" is no array.
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].curves[static_cast<int>(ClipChannel::PositionY)].Length(), 2);
    EXPECT_EQ(clip->length, 1.0f);
}

TEST(AnimationClip, StateTakesLengthLoopAndEventsFromItsClip)
{
    // The clip is built without looping while the state asks for it, so the result shows which of
    // the two counts. The loader answers null for any other clip name.
    auto controller = AnimatorControllerReader::Read(
        R"({ "layers": [ { "states": [ { "name": "Walk", "clip": "Stride", "loop": true,
               "events": [ { "time": 0.5, "method": "Middle" } ] },
             { "name": "Missing", "clip": "Nowhere" } ] } ] })",
        "walker.json", [](const std::string& name) { return name == "Stride" ? Stride(false) : nullptr; });

    const AnimatorState& walk = controller->layers[0].states[0];
    EXPECT_EQ(walk.clip->name, "Stride");
    EXPECT_EQ(walk.length, 1.0f);
    EXPECT_TRUE(walk.loop) << "the state's own loop wins over the clip's";
    // Two events from the clip and one from the state, merged by time: 0.25, 0.5, 0.75.
    ASSERT_EQ(walk.events.size(), 3u);
    EXPECT_EQ(walk.events[0].method, "Early");
    EXPECT_EQ(walk.events[1].method, "Middle");
    // A clip that cannot be found leaves the state in place, with a null clip.
    EXPECT_EQ(controller->layers[0].states[1].clip, nullptr);
}

} // namespace
