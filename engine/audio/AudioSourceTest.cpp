/*
 * Plays AudioSource components inside a HeadlessRunner and checks them from two sides: the state
 * the component reports and the calls recorded by the silent device under the mixer. Time passes
 * only through runner.Step, so the path from the frame loop through the audio system to the mixer
 * is covered as well. Parameterised tables hold the clock cases, the ways to silence a source, the
 * refused plays and the corrected settings. A second fixture writes a small WAV file to a
 * temporary asset root for clips that are loaded by name.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/WavTestBytes.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
// One sample per millisecond, so a clip's length in seconds times 1000 is its sample count.
constexpr int Frequency = 1000;

std::shared_ptr<const AudioClip> MakeClip(const char* name, float seconds)
{
    return std::make_shared<const AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * Frequency)), 1, Frequency);
}

class AudioSourceTest : public testing::Test
{
protected:
    // The cast is unchecked and holds because the headless runner's mixer plays into a
    // SilentAudioDevice. With another device behind it, this would be undefined behaviour.
    SilentAudioDevice& Device()
    {
        return static_cast<SilentAudioDevice&>(
            runner.GetRuntime().GetService<AudioSystem>().GetMixer().GetDevice());
    }

    int CountCalls(AudioCall::Kind kind)
    {
        // Counts over the device's whole log, so calls made for other voices are included.
        int count = 0;
        for (const AudioCall& call : Device().Calls())
            count += call.kind == kind;
        return count;
    }

    AudioSource& MakeSource(const char* name)
    {
        // The clip is set after the component is added. playOnAwake is on by default, but OnEnable
        // finds no clip name at that point, so the source stays quiet until a test plays it.
        AudioSource& made = runner.GetScene().CreateGameObject(name).AddComponent<AudioSource>();
        made.SetClip(second);
        return made;
    }

    // The order of these members matters: they are initialised from top to bottom, and MakeSource
    // needs both the runner and the clip.
    HeadlessRunner runner;
    std::shared_ptr<const AudioClip> second = MakeClip("Second", 1.0f);
    AudioSource& source = MakeSource("Speaker");
};

struct SourceClockCase
{
    const char* name;
    bool loop;
    float pitch;
    // Applied to the runner's game time. The expected position must come out as if it were 1.
    float timeScale;
    std::vector<float> frames; // frame deltas, seconds
    bool playing;
    float time;
};

// A one-second clip played from a component, so the clock comes from the frame loop: each row is a
// way that hand-over can go wrong (the time scale slowing sound, a frame counted twice or not at all).
const SourceClockCase SourceClockCases[] = {
    {"StopsAtTheClipsEnd", false, 1.0f, 1.0f, {0.4f, 0.4f, 0.4f}, false, 0.0f},
    {"LoopsOnPastTheEnd", true, 1.0f, 1.0f, {0.4f, 0.4f, 0.4f}, true, 0.2f},
    {"PitchZeroHoldsItWhereItIs", false, 0.0f, 1.0f, {0.5f, 0.5f, 0.5f}, true, 0.0f},
    {"TimeScaleZeroDoesNotSlowIt", false, 1.0f, 0.0f, {0.25f, 0.25f}, true, 0.5f},
    {"HalfTimeScaleStillEndsOnTime", false, 1.0f, 0.5f, {0.6f, 0.6f}, false, 0.0f},
};

class SourceClock : public AudioSourceTest, public testing::WithParamInterface<SourceClockCase>
{
};

// Three frames of 0.4 s make 1.2 s: past the end of a one-second clip, or 0.2 into the next round
// of a loop. With time scale 0.5, two frames of 0.6 s would reach just 0.6 if sound followed
// scaled time, and the source would still be playing; the row expects it to have ended.
TEST_P(SourceClock, FollowsTheUnscaledFrameTime)
{
    source.SetLoop(GetParam().loop);
    source.SetPitch(GetParam().pitch);
    runner.SetTimeScale(GetParam().timeScale);
    source.Play();

    for (float delta : GetParam().frames)
        runner.Step(delta);

    EXPECT_EQ(source.IsPlaying(), GetParam().playing);
    // Looser than an exact comparison because the position is a sum of rounded float deltas.
    EXPECT_NEAR(source.GetTime(), GetParam().time, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Frames, SourceClock, testing::ValuesIn(SourceClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, TheEndOfTheClipStopsTheDeviceVoiceOnce)
{
    source.Play();
    // Runs to 2.5 s, so many frames follow the end of the clip and a stop repeated in any of them
    // would raise the count.
    runner.Step(10, 0.25f);

    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 1);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Stop), 1);
}

struct SilencingCase
{
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*silence)(AudioSource&);
};

const SilencingCase SilencingCases[] = {
    {"DeactivatingTheObject", [](AudioSource& s) { s.GetGameObject().SetActive(false); }},
    {"DeactivatingAParent",
     [](AudioSource& s) {
         // The parent is made in the source's own scene, and the source's object keeps its own
         // active flag. The sound has to stop because of the parent's state alone.
         GameObject& parent = s.GetGameObject().GetScene().CreateGameObject("Parent");
         s.GetTransform().SetParent(&parent.GetTransform());
         parent.SetActive(false);
     }},
    {"DisablingTheSource", [](AudioSource& s) { s.SetEnabled(false); }},
    {"DestroyingTheObject", [](AudioSource& s) { Object::Destroy(s.GetGameObject()); }},
};

class Silencing : public AudioSourceTest, public testing::WithParamInterface<SilencingCase>
{
};

TEST_P(Silencing, StopsTheClipAndItsOneShots)
{
    // The loop and the two-second shot both outlast the 0.2 s that pass here, so neither can end
    // by itself and add a Stop of its own.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(MakeClip("Shot", 2.0f));
    runner.Step(0.1f);

    GetParam().silence(source);
    runner.Step(0.1f);

    // One Stop for the looping clip and one for the shot. After silencing, the device log alone is
    // read, not source, since one row destroys its object.
    EXPECT_EQ(CountCalls(AudioCall::Kind::Stop), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, Silencing, testing::ValuesIn(SilencingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedPlayCase
{
    const char* name;
    void (*play)(AudioSource&);
    // Whether the test disables the source before it calls play.
    bool disabled;
};

const RefusedPlayCase RefusedPlayCases[] = {
    {"PlayWhileDisabled", [](AudioSource& s) { s.Play(); }, true},
    {"ScheduledWhileDisabled", [](AudioSource& s) { s.PlayScheduled(0.5); }, true},
    {"OneShotWhileDisabled", [](AudioSource& s) { s.PlayOneShot(MakeClip("Shot", 1.0f)); }, true},
    {"OneShotWithoutAClip", [](AudioSource& s) { s.PlayOneShot(nullptr); }, false},
    {"PlayWithoutAClip",
     [](AudioSource& s) {
         // The type is spelled out because a bare nullptr would fit both SetClip overloads, the
         // shared pointer and the string, and would not compile.
         s.SetClip(std::shared_ptr<const AudioClip>());
         s.Play();
     },
     false},
};

class RefusedPlay : public AudioSourceTest, public testing::WithParamInterface<RefusedPlayCase>
{
};

TEST_P(RefusedPlay, PlaysNothingAndSaysSo)
{
    // Must exist before the play call, so that its warning is captured.
    LogCapture log;
    source.SetEnabled(!GetParam().disabled);

    GetParam().play(source);
    runner.Step(0.1f);

    // Catches a wrongly accepted schedule too: a start waiting for 0.5 counts as playing, although
    // the single 0.1 s frame never reaches it and no Start would be logged.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 0);
    // The message has to carry the object's name, here the one the fixture gave it, so a reader of
    // the log can find the source.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Speaker"));
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedPlay, testing::ValuesIn(RefusedPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ReenablingPlaysAgainFromTheStartWhenSetToPlayOnAwake)
{
    source.SetPlayOnAwake(true);
    source.Play();
    runner.Step(0.5f);
    // Disabling stops the clip at 0.5, and enabling runs OnEnable, which plays from the start. The
    // expected time is therefore 0.25 and not 0.75.
    source.SetEnabled(false);
    source.SetEnabled(true);
    runner.Step(0.25f);

    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn)
{
    source.Play();
    source.PlayOneShot(MakeClip("Short", 0.3f), 0.5f);
    // The reference points into the device's log, so it is read before the next frame, when new
    // calls may move the entries.
    const AudioCall& shot = Device().Calls().back();
    EXPECT_EQ(shot.clip, "Short");
    // The source's volume of 1 times the scale of 0.5.
    EXPECT_FLOAT_EQ(shot.settings.volume, 0.5f);

    // The 0.3 s shot is over by now, so what still plays is the one-second clip at 0.4.
    runner.Step(0.4f);
    EXPECT_TRUE(source.IsPlaying()); // the clip itself goes on
    source.Stop();
    runner.Step(0.4f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ScheduledPlayWaitsForTheAudioClockAndCountsAsPlaying)
{
    // Brings the audio clock to 0.5, which makes the start due at 0.8. At 0.7 the source waits
    // with time 0; at 0.9 it has started and is 0.1 into the clip.
    runner.Step(0.5f);
    double now = runner.GetRuntime().GetService<AudioSystem>().GetMixer().GetDspTime();
    source.PlayScheduled(now + 0.3);

    runner.Step(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetTime(), 0.0f);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 0);

    runner.Step(0.2f);
    EXPECT_EQ(CountCalls(AudioCall::Kind::Start), 1);
    EXPECT_NEAR(source.GetTime(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, ATimeSetWhileStoppedIsWherePlayStarts)
{
    // Works on a source that never played: SetTime hands the clip to the mixer first, so that 0.75
    // can be checked against its length.
    source.SetTime(0.75f);
    source.Play();

    EXPECT_FLOAT_EQ(Device().Calls().back().offset, 0.75f);
    // 0.75 + 0.3 passes the end at 1.0, which shows that the clip really ran on from the seek
    // position.
    runner.Step(0.3f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointLeavesATemporarySourceThatGoesAfterTheClip)
{
    AudioSource::PlayClipAtPoint(MakeClip("Bang", 0.5f), Vector3(3.0f, 0.0f, 4.0f), 0.8f);
    // The last call is the temporary source's Start, and it already carries the point, because
    // PlayClipAtPoint places the object before it plays.
    const AudioCall& start = Device().Calls().back();
    EXPECT_TRUE(start.settings.spatial);
    EXPECT_EQ(start.settings.position, Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(start.settings.volume, 0.8f);

    runner.Step(0.3f);
    // Looked up by the fixed name PlayClipAtPoint gives its object. At 0.3 s the half-second clip
    // still plays, so the object must still be there.
    GameObject* temporary = runner.GetRuntime().Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_TRUE(temporary->GetComponent<AudioSource>()->IsPlaying());

    // At 0.6 s the clip has ended, and the object has to be gone within the same frame.
    runner.Step(0.3f);
    EXPECT_EQ(runner.GetRuntime().Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, SpatialSourcesAndTheListenerFollowTheirObjects)
{
    source.SetSpatial(true);
    source.SetLoop(true);
    source.Play();
    GameObject& camera = runner.GetScene().CreateGameObject("Camera");
    camera.AddComponent<AudioListener>();
    camera.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));

    // Moved after Play, so the Start call still has the old position and the new one can reach the
    // device only as a later update, by way of FollowObject.
    source.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    runner.Step(0.1f);

    bool sourceMoved = false;
    bool listenerMoved = false;
    // Searches the whole log instead of one entry, so the test does not depend on the order in
    // which source and listener are updated.
    for (const AudioCall& call : Device().Calls())
    {
        sourceMoved |=
            call.kind == AudioCall::Kind::Apply && call.settings.position == Vector3(5.0f, 0.0f, 0.0f);
        listenerMoved |= call.kind == AudioCall::Kind::Listener && call.position == Vector3(0.0f, 2.0f, 0.0f);
    }
    EXPECT_TRUE(sourceMoved);
    EXPECT_TRUE(listenerMoved);
}

TEST_F(AudioSourceTest, ASecondListenerIsNotedAndTheFirstStaysHeard)
{
    LogCapture log;
    // Kept by reference so that its address can be compared: the listener added first must stay
    // the current one when another appears.
    AudioListener& first = runner.GetScene().CreateGameObject("Main Camera").AddComponent<AudioListener>();
    runner.GetScene().CreateGameObject("Preview Camera").AddComponent<AudioListener>();

    EXPECT_EQ(runner.GetRuntime().GetService<AudioSystem>().GetListener(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preview Camera"));
}

struct BadSettingCase
{
    const char* name;
    void (*set)(AudioSource&);
    float (*read)(const AudioSource&);
    // What the getter returns after the correction, not what was passed to the setter.
    float expected;
};

const BadSettingCase BadSettingCases[] = {
    {"VolumeAboveOne", [](AudioSource& s) { s.SetVolume(3.0f); },
     [](const AudioSource& s) { return s.GetVolume(); }, 1.0f},
    {"VolumeNaN", [](AudioSource& s) { s.SetVolume(NAN); },
     [](const AudioSource& s) { return s.GetVolume(); }, 0.0f},
    {"NegativePitch", [](AudioSource& s) { s.SetPitch(-1.0f); },
     [](const AudioSource& s) { return s.GetPitch(); }, 0.0f},
    {"MaxDistanceBelowMin",
     [](AudioSource& s) {
         // The minimum goes first. The maximum of 2 is then below it and is raised to 4; a fixed
         // default would not fit this row.
         s.SetMinDistance(4.0f);
         s.SetMaxDistance(2.0f);
     },
     [](const AudioSource& s) { return s.GetMaxDistance(); }, 4.0f},
};

class BadSettings : public AudioSourceTest, public testing::WithParamInterface<BadSettingCase>
{
};

TEST_P(BadSettings, AreReplacedWithAMessageNamingTheObject)
{
    LogCapture log;
    // No frame is stepped: setters call Apply, so the value is corrected and logged before the
    // call returns.
    GetParam().set(source);

    EXPECT_FLOAT_EQ(GetParam().read(source), GetParam().expected);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Speaker"));
}

INSTANTIATE_TEST_SUITE_P(Values, BadSettings, testing::ValuesIn(BadSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Points the asset root at a private folder holding audio/Horn.wav. The root is shared state, so
// TearDown has to put the former one back for the tests that follow.
class NamedClipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder + "/audio");
        // Half a second of a mono clip at 1 kHz.
        ASSERT_TRUE(WavTestBytes::WriteFile(
            folder + "/audio/Horn.wav",
            WavTestBytes::MakeWav({.frequency = 1000, .data = std::vector<uint8_t>(1000)})));
        AssetFiles::SetRoot(folder);
    }

    void TearDown() override
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::string folder = testing::TempDir() + "herocity_named_clips_" + std::to_string(getpid());
    // Read while the fixture is constructed, before SetUp replaces the root.
    std::string previousRoot = AssetFiles::GetRoot();
};

TEST_F(NamedClipTest, ADocumentsClipNameLoadsOnceAndAMissingOneStaysSilentWithOneMessage)
{
    HeadlessRunner runner;
    LogCapture log;
    AudioSource& horn = runner.GetScene().CreateGameObject("Car").AddComponent<AudioSource>();
    AudioSource& other = runner.GetScene().CreateGameObject("Other car").AddComponent<AudioSource>();
    horn.SetClip(std::string("Horn"));
    other.SetClip(std::string("Horn"));
    ASSERT_NE(horn.GetClip(), nullptr);
    // The same pointer from both sources shows that the file was loaded once and shared.
    EXPECT_EQ(horn.GetClip(), other.GetClip());
    // 1000 bytes are 500 samples of 16 bits, which is 0.5 s at 1 kHz.
    EXPECT_FLOAT_EQ(horn.GetClip()->GetLength(), 0.5f);

    AudioSource& broken = runner.GetScene().CreateGameObject("Siren").AddComponent<AudioSource>();
    broken.SetClip(std::string("Siren"));
    // Each SetClip and the Play after it look the name up again, since no clip was found to keep.
    // Three lookups must still give a single error.
    broken.SetClip(std::string("Siren"));
    broken.Play();

    EXPECT_FALSE(broken.IsPlaying());
    // Play's own complaint about the missing clip is a warning, so it does not add to this count.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Siren"));
}
TEST_F(NamedClipTest, ASceneDocumentsSourcePlaysItsClipOnLoad)
{
    HeadlessRunner runner;
    // playOnAwake is not given and keeps its default of true, which is what starts the clip.
    // Rolloff is written as a number; 1 is read back below as AudioRolloff::Linear.
    JsonReadResult document = JsonReader::Read(R"({"objects": [{"name": "Radio", "position": [2, 0, 0],
        "components": [{"type": "AudioSource", "clip": "Horn", "loop": true, "volume": 0.5, "spatial": true,
                        "maxDistance": 40, "rolloff": 1, "outputGroup": "Music"}]}]})");
    ASSERT_TRUE(document.IsOk());
    runner.GetRuntime().GetService<SceneManager>().LoadSceneFromDocument("Street", document.value);
    runner.Step(0.75f);

    GameObject* radio = runner.GetRuntime().Find("Radio");
    // Stops the test here if loading produced no such object, before the pointer is used.
    ASSERT_NE(radio, nullptr);
    AudioSource& source = *radio->GetComponent<AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25f, 1e-4f); // looped once past its half second
    EXPECT_EQ(source.GetOutputGroup(), "Music");
    auto& device =
        static_cast<SilentAudioDevice&>(runner.GetRuntime().GetService<AudioSystem>().GetMixer().GetDevice());
    ASSERT_FALSE(device.Calls().empty());
    // The first call being a Start shows that settings sent to an idle voice do not reach the
    // device on their own.
    ASSERT_EQ(device.Calls().front().kind, AudioCall::Kind::Start);
    EXPECT_EQ(device.Calls().front().clip, "Horn");
    // These are the settings the clip started with, so the document's values were in place before
    // it was first heard.
    const AudioVoiceSettings& heard = device.Calls().front().settings;
    EXPECT_FLOAT_EQ(heard.volume, 0.5f);
    EXPECT_EQ(heard.rolloff, AudioRolloff::Linear);
    EXPECT_FLOAT_EQ(heard.maxDistance, 40.0f);
    // Comes from the object's position in the document; the component itself stores none.
    EXPECT_EQ(heard.position, Vector3(2.0f, 0.0f, 0.0f));
}
} // namespace
