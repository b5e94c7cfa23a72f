/*
 * Runs a point sound manager and an object pool in a headless game and checks what the pool lends
 * out: which clip, how loud, where and for how long. The fixture supplies short test clips, a
 * switched-off audio template and a seeded random source, and MakeManager builds the manager for
 * the tests that need one. A played sound shows up as a copy in use, so the tests read the pool's
 * list and step game time to see the copy go back.
 */
#include "game/core/PointSoundManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Config = PointSoundManager::AudioClipConfig;

class PointSoundManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        speaker.AddComponent<AudioSource>().SetPlayOnAwake(false);
        speaker.SetActive(false); // a scene object standing in as the audio template
    }

    // The object is switched off before the component is added, so the manager's creation hook
    // waits for SetActive(true) and finds the template, volume, clips and random source already
    // set.
    PointSoundManager& MakeManager(std::vector<Config> clips, float volume = 1.0f)
    {
        GameObject& object = runner.GetScene().CreateGameObject("PointSounds");
        object.SetActive(false);
        PointSoundManager& manager = object.AddComponent<PointSoundManager>();
        manager.pointSound = &speaker;
        manager.Volume = volume;
        manager.AudioClips = std::move(clips);
        manager.SetRandom(random);
        object.SetActive(true);
        return manager;
    }

    // The clips of the copies the pool has lent out, in the order taken.
    std::vector<std::string> PlayingClips()
    {
        // Sixteen is only a cap, well above the single copy these tests have out; resize then cuts
        // the list to the number written.
        std::vector<AudioSource*> sources(16);
        sources.resize(pools.GetItemInUse<AudioSource>(sources));
        std::vector<std::string> names;
        for (AudioSource* source : sources)
            names.push_back(source->GetClip() ? source->GetClip()->GetName() : "");
        return names;
    }

    TestAudioFolder audio{"point-sound-audio",
                          {{"klaxonA", 1.0f},
                           {"klaxonB", 1.0f},
                           {"klaxonC", 1.0f},
                           {"hitFirst", 1.0f},
                           {"hitSecond", 1.0f},
                           {"long", 2.5f}}};
    // Members are built in the order written: pools and speaker are references into this runner's
    // scene, so runner must stay above them.
    HeadlessRunner runner;
    TestProfileStore store{"point-sound"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& speaker = runner.GetScene().CreateGameObject("Speaker");
    Random random{7};
    LogCapture log;
};

TEST_F(PointSoundManagerTest, ByKindPlaysOneOfItsClipsEachTime)
{
    PointSoundManager& manager = MakeManager({{"a", {}, "klaxonA", 1.0f, TypeOfSound::Klaxon},
                                              {"b", {}, "klaxonB", 1.0f, TypeOfSound::Klaxon},
                                              {"x", {}, "hitFirst", 1.0f, TypeOfSound::Explosion},
                                              {"c", {}, "klaxonC", 1.0f, TypeOfSound::Klaxon}});

    std::set<std::string> heard;
    // An even choice among three clips would miss one of them in about 3 x (2/3)^30, or 2 in
    // 100000, and the fixed seed keeps the draws the same from run to run.
    for (int i = 0; i < 30; ++i)
    {
        manager.PlaySoundAtPoint(Vector3::Zero, TypeOfSound::Klaxon);
        // A copy that had not gone back after the previous request would make this 2 on the second
        // pass.
        ASSERT_EQ(PlayingClips().size(), 1u) << "request " << i;
        heard.insert(PlayingClips()[0]);
        runner.Step(1.1f); // the copy goes back after its clip's second
    }

    EXPECT_EQ(heard, (std::set<std::string>{"klaxonA", "klaxonB", "klaxonC"}));
}

// A request that matches no clip: byKind picks the overload to call, and error is the text
// expected in the log.
struct MissCase
{
    const char* name;
    bool byKind;
    const char* error;
};

const MissCase MissCases[] = {
    {"KindWithoutClip", true, "Wrong type"},
    {"UnknownName", false, "Wrong sound name"},
};

class PointSoundMiss : public PointSoundManagerTest, public testing::WithParamInterface<MissCase>
{
};

TEST_P(PointSoundMiss, LogsAndPlaysNothing)
{
    // The only clip is named "Hit" but filed under Klaxon, so a request for the kind hit must miss
    // it: the name plays no part in a choice by kind.
    PointSoundManager& manager = MakeManager({{"Hit", {}, "hitFirst", 1.0f, TypeOfSound::Klaxon}});

    if (GetParam().byKind)
        manager.PlaySoundAtPoint(Vector3::Zero, TypeOfSound::hit);
    else
        manager.PlaySoundAtPoint(Vector3::Zero, std::string("Horn"));

    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
    EXPECT_EQ(pools.GetItemInUseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, PointSoundMiss, testing::ValuesIn(MissCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointSoundManagerTest, ByNameTheLastMatchWins)
{
    // The entries share a name but differ in clip and volume, so the 0.5 below shows that the
    // volume comes from the same entry as the clip, here times a current volume of 1.
    PointSoundManager& manager = MakeManager(
        {{"Hit", {}, "hitFirst", 1.0f, TypeOfSound::hit}, {"Hit", {}, "hitSecond", 0.5f, TypeOfSound::hit}});

    manager.PlaySoundAtPoint(Vector3(1, 2, 3), std::string("Hit"));

    ASSERT_EQ(PlayingClips(), (std::vector<std::string>{"hitSecond"}));
    std::vector<AudioSource*> sources(1);
    pools.GetItemInUse<AudioSource>(sources);
    EXPECT_FLOAT_EQ(sources[0]->GetVolume(), 0.5f);
    EXPECT_EQ(sources[0]->GetTransform().GetPosition(), Vector3(1, 2, 3));
}

TEST_F(PointSoundManagerTest, WithoutAManagerARequestIsLogged)
{
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PointSoundManager is no initialized"));
}

struct ReturnCase
{
    const char* name;
    int pausedFrames; // frames of 0.1 s at time scale 0 right after the start
};

// The return waits for game time: the sound itself plays on, but a paused game keeps the copy.
const ReturnCase ReturnCases[] = {
    {"AfterTheClipsLength", 0},
    {"LaterWhilePaused", 50},
};

class PointSoundReturn : public PointSoundManagerTest, public testing::WithParamInterface<ReturnCase>
{
};

TEST_P(PointSoundReturn, CopyGoesBackAfterTheClip)
{
    // No clips are configured because PlaySound is handed one; the null prefab makes it use the
    // speaker.
    PointSoundManager& manager = MakeManager({});
    manager.PlaySound(AudioSystem::Current().GetClip("long"), Vector3::Zero, 1.0f, nullptr);
    runner.SetTimeScale(0.0f);
    // Fifty frames of 0.1 s are 5 s, twice the clip's 2.5 s, so a return timed by unscaled time
    // would already have taken the copy back before the first check.
    runner.Step(GetParam().pausedFrames, 0.1f);
    runner.SetTimeScale(1.0f);

    // The two checks lie 0.1 s on either side of 2.5 s, so rounding in the summed steps cannot
    // decide the result.
    runner.Step(24, 0.1f);
    EXPECT_EQ(pools.GetItemInUseCount(), 1) << "2.4 s of game time";
    runner.Step(2, 0.1f);
    EXPECT_EQ(pools.GetItemInUseCount(), 0) << "2.6 s of game time";
}

INSTANTIATE_TEST_SUITE_P(Clock, PointSoundReturn, testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointSoundManagerTest, VolumeFollowsTheGameSoundChannel)
{
    PointSoundManager& manager = MakeManager({{"a", {}, "klaxonA", 1.0f, TypeOfSound::Klaxon}}, 0.5f);
    SoundManager& sound = SoundManager::Instance();

    // 0.8 times the manager's 0.5 gives 0.4. No frame is stepped in this test, so the manager has
    // to follow each change at once, not on a later update.
    sound.SetSoundValue(0.8f);
    EXPECT_FLOAT_EQ(manager.GetCurrentVolume(), 0.4f);
    manager.PlaySoundAtPoint(Vector3::Zero, TypeOfSound::Klaxon);
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(manager.GetCurrentVolume(), 0.0f);
    std::vector<AudioSource*> sources(1);
    pools.GetItemInUse<AudioSource>(sources);
    EXPECT_FLOAT_EQ(sources[0]->GetVolume(), 0.4f); // a sound already playing keeps its volume
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(manager.GetCurrentVolume(), 0.4f);
}
} // namespace
