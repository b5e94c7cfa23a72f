/*
 * Loads small scenes written as JSON and checks when the music player plays, which track it picks,
 * how loud it is and which copy survives a second load. Load builds the scene and steps one frame.
 * The tests then reach the player through Instance() and judge it mostly by the name of the clip
 * that is sounding.
 */
#include "game/core/BackgroundMusic.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BackgroundMusicTest : public testing::Test
{
protected:
    // Loads a scene holding one music player with these tracks.
    void Load(const std::string& scene, const std::string& clips, const std::string& objectName = "Music")
    {
        // The clips argument is pasted in as JSON, so each name brings its own quotes, and an
        // empty argument makes an empty list.
        std::string text = R"({"objects": [{"name": ")" + objectName + R"(", "components": [
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "BackgroundMusic", "Clips": [)" +
                           clips + R"(], "TimeQuestClip": "quest"}]}]})";
        SceneManager::Get().LoadSceneFromDocument(scene, JsonReader::Read(text).value);
        runner.Step();
    }

    // Needs a scene loaded first, since Instance() is null until a player exists.
    AudioSource* Source() { return BackgroundMusic::Instance()->GetAudioSource(); }
    // A missing source, a stopped one and one without a clip all give the same empty result, so
    // silence needs only one check.
    std::string Playing()
    {
        AudioSource* source = Source();
        return source && source->IsPlaying() && source->GetClip() ? source->GetClip()->GetName() : "";
    }

    TestAudioFolder audio{"music-audio",
                          {{"trackA", 1.0f}, {"trackB", 1.0f}, {"trackC", 1.0f}, {"quest", 10.0f}}};
    HeadlessRunner runner;
    TestProfileStore store{"music"};
};

struct GateCase
{
    const char* name;
    const char* scene;
    bool detected; // the stored "PerformanceDetected"
    bool plays;
};

const GateCase GateCases[] = {
    {"MenuAfterTheDeviceTest", "Menu", true, true},
    {"MenuBeforeTheDeviceTest", "Menu", false, false},
    {"GameScene", "Game", true, false},
};

class BackgroundMusicGate : public BackgroundMusicTest, public testing::WithParamInterface<GateCase>
{
};

TEST_P(BackgroundMusicGate, PlaysTracksOnlyInTheMenuOnceTheDeviceIsTested)
{
    // The flag must be stored before the load, because the player reads it while the scene comes
    // in and not on each update.
    PerformanceDetecting::SetPerformanceDetected(GetParam().detected);
    Load(GetParam().scene, R"("trackA", "trackB")");
    runner.Step(5, 0.02f);

    EXPECT_EQ(!Playing().empty(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackgroundMusicGate, testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundMusicTest, TracksFollowEachOtherWithoutARepeat)
{
    PerformanceDetecting::SetPerformanceDetected(true);
    Random random(3);
    Load("Menu", R"("trackA", "trackB", "trackC")");
    // The load has already stepped a frame, so the first track may have been drawn from the global
    // generator. The rule under test holds for any draw.
    BackgroundMusic::Instance()->SetRandom(random);

    std::vector<std::string> started;
    // The 1000 frames cover 20 seconds of one-second tracks, so asking for 15 starts leaves room
    // for gaps between them.
    for (int frame = 0; frame < 1000; ++frame)
    {
        float before = Source()->GetTime();
        runner.Step(0.02f);
        std::string now = Playing();
        // A start shows as the play time falling back. Comparing names instead would miss a track
        // that follows itself, which is the very thing tested for.
        if (!now.empty() && (started.empty() || Source()->GetTime() < before))
            started.push_back(now);
    }

    ASSERT_GE(started.size(), 15u);
    for (std::size_t i = 1; i < started.size(); ++i)
        EXPECT_NE(started[i], started[i - 1]) << "track " << i;
}

TEST_F(BackgroundMusicTest, AnEmptyTrackListIsLoggedOnceAndPlaysNothing)
{
    PerformanceDetecting::SetPerformanceDetected(true);
    // The capture begins before the load, whose own step can already log the error.
    LogCapture log;
    Load("Menu", "");
    runner.Step(20, 0.02f);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no menu tracks"));
    EXPECT_EQ(Playing(), "");
}

// The scene gives no volume factor, so the default of 0.5 applies. The second part shows that a
// change reaches the running source without another load.
TEST_F(BackgroundMusicTest, VolumeIsHalfTheMusicVolume)
{
    SoundManager::Instance().SetMusicValue(1.0f);
    Load("Menu", R"("trackA")");
    EXPECT_FLOAT_EQ(Source()->GetVolume(), 0.5f);

    SoundManager::Instance().SetMusicValue(0.6f);
    EXPECT_FLOAT_EQ(Source()->GetVolume(), 0.3f);
}

TEST_F(BackgroundMusicTest, ALaterCopyGoesAwayAndTheFirstFallsSilent)
{
    PerformanceDetecting::SetPerformanceDetected(true);
    Load("Menu", R"("trackA")", "MenuMusic");
    BackgroundMusic* first = BackgroundMusic::Instance();
    runner.Step(5, 0.02f);
    ASSERT_EQ(Playing(), "trackA");

    // The copies have different object names so that the lookups below can tell which one is left.
    Load("Game", R"("trackB")", "GameMusic");
    runner.Step(5, 0.02f);

    EXPECT_EQ(BackgroundMusic::Instance(), first);
    EXPECT_NE(runner.GetRuntime().Find("MenuMusic"), nullptr);
    EXPECT_EQ(runner.GetRuntime().Find("GameMusic"), nullptr);
    EXPECT_EQ(Playing(), "");
}

TEST_F(BackgroundMusicTest, TheTimedQuestLoopsItsClip)
{
    Load("Game", R"("trackA")");
    BackgroundMusic::Instance()->PlayTimeQuestClip();
    // Sixty steps of 0.25 s make 15 seconds, longer than the 10-second clip, so only a loop can
    // still be playing.
    runner.Step(60, 0.25f);

    EXPECT_EQ(Playing(), "quest");
    EXPECT_TRUE(Source()->IsLooping());
    BackgroundMusic::Instance()->StopTimeQuestClip();
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(Source()->IsLooping());
}
} // namespace
