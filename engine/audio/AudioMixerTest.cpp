/*
 * Feeds AudioMixer frame deltas by hand and checks both what it reports and which calls reach its
 * device. The fixture gives the mixer a SilentAudioDevice and keeps a plain pointer to it, so a
 * test can read the recorded calls after the mixer has taken ownership. Time moves only through
 * Advance, which makes each expected position simple arithmetic on the deltas. The last test runs
 * the mixer on a real OpenAL device instead and looks at mixer state alone.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// One sample per millisecond, so MakeClip("Shot", 0.5f) holds 500 zero samples and lasts half a
// second.
constexpr int Frequency = 1000;

std::shared_ptr<const AudioClip> MakeClip(const char* name, float seconds)
{
    return std::make_shared<const AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * Frequency)), 1, Frequency);
}

class AudioMixerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer has to be taken before the move, which leaves silent empty. The mixer
        // owns the device from then on; device keeps nothing alive.
        auto silent = std::make_unique<SilentAudioDevice>();
        device = silent.get();
        mixer.UseDevice(std::move(silent));
        voice = mixer.CreateVoice();
    }

    int CountCalls(AudioCall::Kind kind) const
    {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise, over the whole log since SetUp.
        for (const AudioCall& call : device->Calls())
            count += call.kind == kind;
        return count;
    }

    AudioMixer mixer;
    SilentAudioDevice* device = nullptr;
    int voice = 0;
    std::shared_ptr<const AudioClip> second = MakeClip("Second", 1.0f);
};

struct PlaybackCase
{
    const char* name;
    bool loop;
    float pitch;
    std::vector<float> frames; // unscaled frame deltas, seconds
    // State expected after the last frame. A clip that ended reports time 0, so playing is what
    // tells it from one frozen at the start.
    bool playing;
    float time;
};

// A one-second clip. Each row is a way the clock can go wrong: playing on past the end, a loop
// restarting from 0 instead of carrying the overshoot, pitch ignored, pitch 0 not holding still.
const PlaybackCase PlaybackCases[] = {
    {"StopsAtItsEndAndRewinds", false, 1.0f, {0.6f, 0.6f}, false, 0.0f},
    {"LoopCarriesTheOvershoot", true, 1.0f, {0.6f, 0.6f}, true, 0.2f},
    {"PitchTwoRunsTwiceAsFast", false, 2.0f, {0.3f}, true, 0.6f},
    {"PitchTwoEndsInHalfTheTime", false, 2.0f, {0.3f, 0.25f}, false, 0.0f},
    {"PitchZeroFreezesTheClip", false, 0.0f, {1.0f, 1.0f, 1.0f}, true, 0.0f},
    {"HalfPitchPastTheClipLength", false, 0.5f, {1.5f}, true, 0.75f},
};

class Playback : public AudioMixerTest, public testing::WithParamInterface<PlaybackCase>
{
};

// The expected time is the sum of delta x pitch, wrapped for a loop: 0.6 + 0.6 = 1.2 leaves 0.2.
// At half pitch a 1.5 s frame gives 0.75, still inside the clip although more than its length has
// passed.
TEST_P(Playback, TimeFollowsTheUnscaledClockTimesPitch)
{
    AudioVoiceSettings settings;
    settings.loop = GetParam().loop;
    settings.pitch = GetParam().pitch;
    mixer.Configure(voice, settings);
    mixer.Play(voice, second, mixer.GetDspTime());

    for (float delta : GetParam().frames)
        mixer.Advance(delta);

    EXPECT_EQ(mixer.IsPlaying(voice), GetParam().playing);
    EXPECT_NEAR(mixer.GetTime(voice), GetParam().time, 1e-5f);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Clock, Playback, testing::ValuesIn(PlaybackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMixerTest, AClipReachingItsEndStopsTheDeviceVoiceOnce)
{
    mixer.Play(voice, second, mixer.GetDspTime());

    // The first step ends the clip; the second would expose a stop sent again to a voice that is
    // already idle.
    mixer.Advance(1.5f);
    mixer.Advance(1.5f);

    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 1);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Stop), 1);
}

TEST_F(AudioMixerTest, ScheduledPlayWaitsForTheClockThenRunsOnlyTheRestOfTheFrame)
{
    // Moving the clock off zero first shows that the start time is absolute. The start is due at
    // 2.5: at 2.3 the voice still waits, at 2.6 it has played 0.1.
    mixer.Advance(2.0f);
    mixer.Play(voice, second, mixer.GetDspTime() + 0.5);

    mixer.Advance(0.3f);
    EXPECT_TRUE(mixer.IsPlaying(voice)); // scheduled counts as playing, as callers test before queuing more
    EXPECT_EQ(mixer.GetTime(voice), 0.0f);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 0);

    mixer.Advance(0.3f);
    EXPECT_NEAR(mixer.GetTime(voice), 0.1f, 1e-5f);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 1);
    EXPECT_NEAR(mixer.GetDspTime(), 2.6, 1e-6);
}

TEST_F(AudioMixerTest, SeekBeforePlayStartsThereAndSeekIsClampedToTheClip)
{
    // Puts a first Start and a stop into the log, so the seek that follows acts on a voice that
    // has already been used.
    mixer.Play(voice, second, 0.0);
    mixer.Stop(voice);
    mixer.SetTime(voice, 0.4f);
    mixer.Play(voice, second, mixer.GetDspTime());
    mixer.SetTime(voice, 7.0f);

    EXPECT_FLOAT_EQ(device->Calls().back().offset, 1.0f);
    EXPECT_FLOAT_EQ(mixer.GetTime(voice), 1.0f);
    // The last call comes from the seek to 7 s, held to the clip's 1 s, so the second Start is the
    // one before it.
    const AudioCall& start = device->Calls()[device->Calls().size() - 2];
    EXPECT_EQ(start.kind, AudioCall::Kind::Start);
    EXPECT_FLOAT_EQ(start.offset, 0.4f);
}

TEST_F(AudioMixerTest, OneShotPlaysAlongsideAndIsReleasedAtItsEnd)
{
    mixer.Play(voice, MakeClip("Long", 5.0f), 0.0);
    int shot = mixer.PlayOneShot(MakeClip("Shot", 0.5f), {});

    // At 0.4 s the half-second shot still runs; at 0.6 s it is over, while the five-second clip
    // goes on.
    mixer.Advance(0.4f);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    mixer.Advance(0.2f);

    EXPECT_FALSE(mixer.IsPlaying(shot));
    EXPECT_EQ(mixer.GetClip(shot), nullptr); // released, the id is dead
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Without a clip there is no voice, and the id is 0, which AudioSource::PlayOneShot relies on
    // to know there is nothing to keep.
    EXPECT_EQ(mixer.PlayOneShot(nullptr, {}), 0);
}

TEST_F(AudioMixerTest, NonPositiveDeltasLeaveEverythingWhereItWas)
{
    mixer.Play(voice, second, 0.0);

    mixer.Advance(0.0f);
    mixer.Advance(-1.0f);

    EXPECT_EQ(mixer.GetDspTime(), 0.0);
    EXPECT_EQ(mixer.GetTime(voice), 0.0f);
}

TEST_F(AudioMixerTest, ANewDeviceResumesWhatPlaysAtTheSamePlace)
{
    mixer.Play(voice, second, 0.0);
    mixer.Advance(0.4f);
    auto replacement = std::make_unique<SilentAudioDevice>();
    // Bound before the move, since replacement is empty afterwards.
    SilentAudioDevice& next = *replacement;

    mixer.UseDevice(std::move(replacement));

    // Must be an ASSERT: the lines below index the first call. Exactly one call also shows that
    // the new device is not sent a second start.
    ASSERT_EQ(next.Calls().size(), 1u);
    EXPECT_EQ(next.Calls()[0].kind, AudioCall::Kind::Start);
    EXPECT_EQ(next.Calls()[0].clip, "Second");
    EXPECT_NEAR(next.Calls()[0].offset, 0.4f, 1e-5f);
}

// OpenAL Soft's null output renders into nothing but runs the real library, so the device code
// is exercised even where no sound card exists.
TEST(OpenAlDeviceTest, KeepsTheMixerStateLikeTheSilentDevice)
{
    // Has to come before TryOpen, because OpenAL Soft reads the variable when it initialises.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<OpenAlDevice> openAl = OpenAlDevice::TryOpen();
    unsetenv("ALSOFT_DRIVERS");
    if (!openAl)
        GTEST_SKIP() << "OpenAL Soft's null output is not available here";
    AudioMixer mixer;
    mixer.UseDevice(std::move(openAl));
    int voice = mixer.CreateVoice();
    AudioVoiceSettings settings;
    settings.spatial = true;
    // At pitch 0 the first 0.5 s moves nothing. After the change to pitch 1, 1.1 s is enough to
    // pass the end of the one-second clip.
    settings.pitch = 0.0f;
    mixer.Configure(voice, settings);

    mixer.Play(voice, MakeClip("Siren", 1.0f), 0.0);
    mixer.Advance(0.5f);
    settings.pitch = 1.0f;
    mixer.Configure(voice, settings);
    mixer.Advance(1.1f);

    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FALSE(mixer.GetDevice().IsSilent());
}
} // namespace
