/*
 * Runs the radio with BackgroundMusic in a headless scene; the game's side is replaced by
 * RecordingServices in the ServiceSlot. The fixture builds the music player, and each test adds
 * its radio through MakeRadio, then moves time on with Wait or runner.Step. Results are read
 * mainly from the shared audio source, by clip name and position. The random source has a fixed
 * seed, yet the checks hold for any station or clip it draws.
 */
#include "game/core/RadioManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/VirtualAxis.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundServices.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Station = RadioManager::RadioStation;

// Stands in for the game: whether the player sits in a radio vehicle, and the HUD log's lines.
class RecordingServices : public SoundServices
{
public:
    bool InRadioVehicle() override { return inRadioVehicle; }
    void ShowRadioName(const std::string& name) override { names.push_back(name); }

    bool inRadioVehicle = false;
    std::vector<std::string> names;
};

Station MakeStation(std::string name, std::vector<std::string> clips)
{
    Station station;
    station.Name = std::move(name);
    station.AudioClips = std::move(clips);
    return station;
}

class RadioManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The slot outlives the fixture, so what it held is kept for TearDown to put back;
        // otherwise it would go on pointing at a destroyed double.
        previous = ServiceSlot<SoundServices>::Replace(&services);
        runner.SetFixedDeltaTime(0.1f);
        GameObject& musicObject = runner.GetScene().CreateGameObject("Music");
        // Switched off while it is put together, so the source and TimeQuestClip are ready before
        // the object goes live. MakeRadio does the same for the stations and the random source.
        musicObject.SetActive(false);
        musicObject.AddComponent<AudioSource>().SetPlayOnAwake(false);
        music = &musicObject.AddComponent<BackgroundMusic>();
        music->TimeQuestClip = "quest";
        musicObject.SetActive(true);
    }
    void TearDown() override { ServiceSlot<SoundServices>::Replace(previous); }

    RadioManager& MakeRadio(std::vector<Station> stations)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Radio");
        object.SetActive(false);
        RadioManager& radio = object.AddComponent<RadioManager>();
        radio.Stations = std::move(stations);
        radio.SetRandom(random);
        object.SetActive(true);
        return radio;
    }

    // Rounds to whole steps of half a second: 60 s are 120 steps, 2 s are 4.
    void Wait(float seconds) { runner.Step(static_cast<int>(seconds / 0.5f + 0.5f), 0.5f); }
    AudioSource& Source() { return *music->GetAudioSource(); }
    std::string Clip() { return Source().GetClip() ? Source().GetClip()->GetName() : ""; }

    // Members are built in this order and destroyed in reverse, so the audio folder is there for
    // the runner's whole life.
    TestAudioFolder audio{"radio-audio",
                          {{"a1", 200.0f}, {"a2", 200.0f}, {"a3", 200.0f}, {"b1", 50.0f}, {"quest", 10.0f}}};
    HeadlessRunner runner;
    TestProfileStore store{"radio"};
    RecordingServices services;
    SoundServices* previous = nullptr;
    BackgroundMusic* music = nullptr;
    Random random{11};
};

struct ReturnCase
{
    const char* name;
    float away; // seconds on the other station
    bool sameClip;
    float position; // where the same clip resumes; unused otherwise
};

// Left at 40 s of a 200 s clip: 60 s later the clip is still on (at 100 s); 170 s later it would
// have ended, so another clip of the station plays from anywhere but its last 1.5 s.
const ReturnCase ReturnCases[] = {
    {"StillPlayingResumesWhereItWouldBe", 60.0f, true, 100.0f},
    {"EndedPlaysAnotherClip", 170.0f, false, 0.0f},
};

class RadioReturn : public RadioManagerTest, public testing::WithParamInterface<ReturnCase>
{
};

TEST_P(RadioReturn, AStationCarriesOnWhileAway)
{
    RadioManager& radio = MakeRadio({MakeStation("A", {"a1", "a2", "a3"}), MakeStation("B", {"b1"})});
    radio.EnableRadio();
    // The first station is drawn at random; with two stations, one step from B wraps round to A.
    if (radio.GetCurrentRadioIndex() != 0)
        radio.NextStation();
    ASSERT_EQ(radio.GetCurrentRadioIndex(), 0);
    std::string clipOfA = Clip();
    // No step runs between this and the switch, so A is left at 40 s.
    Source().SetTime(40.0f);

    radio.NextStation();
    // b1 lasts only 50 s, so it ends and starts over on B meanwhile; the return to A depends only
    // on A's own record.
    Wait(GetParam().away);
    radio.PrevStation();

    ASSERT_TRUE(Source().IsPlaying());
    EXPECT_EQ(Clip() == clipOfA, GetParam().sameClip) << Clip() << " after " << clipOfA;
    if (GetParam().sameClip)
        EXPECT_NEAR(Source().GetTime(), GetParam().position, 0.05f);
    else
        EXPECT_LE(Source().GetTime(), 200.0f - RadioManager::ClipOffset);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Away, RadioReturn, testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstEntryCase
{
    const char* name;
    std::vector<std::string> clips;
    float gameTime;                   // before the radio comes on
    std::vector<std::string> allowed; // the clips it may pick
    float position;                   // the start; negative: anywhere within the limit
};

// At 20 s, 20 + 1.5 is below the 200 s of a1, so the offset is 20; as the station has not played
// before, a2 or a3 takes over at that position. At 60 s the 50 s of b1 would be over, so the
// offset stays 0 and the start is drawn from 0 to 48.5 s; being the only clip, b1 follows itself.
const FirstEntryCase FirstEntryCases[] = {
    {"EarlyStartsAtTheGameTime", {"a1", "a2", "a3"}, 20.0f, {"a2", "a3"}, 20.0f},
    {"OnlyClipLateStartsAnywhere", {"b1"}, 60.0f, {"b1"}, -1.0f},
};

class RadioFirstEntry : public RadioManagerTest, public testing::WithParamInterface<FirstEntryCase>
{
};

TEST_P(RadioFirstEntry, PlaysAnotherClipThanItsFirst)
{
    RadioManager& radio = MakeRadio({MakeStation("Only", GetParam().clips)});
    // The station has never been left, so the time that passes here is what EnableStation takes as
    // its time away.
    Wait(GetParam().gameTime);

    radio.EnableRadio();

    const auto& allowed = GetParam().allowed;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), Clip()), allowed.end()) << Clip();
    if (GetParam().position >= 0.0f)
        EXPECT_NEAR(Source().GetTime(), GetParam().position, 0.05f);
    else
        EXPECT_LE(Source().GetTime(), Source().GetClip()->GetLength() - RadioManager::ClipOffset);
    EXPECT_EQ(services.names, (std::vector<std::string>{"Only"}));
}

INSTANTIATE_TEST_SUITE_P(Stations, RadioFirstEntry, testing::ValuesIn(FirstEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioManagerTest, TheControlSwitchesOnReleaseOnly)
{
    RadioManager& radio =
        MakeRadio({MakeStation("A", {"a1"}), MakeStation("B", {"b1"}), MakeStation("C", {"a2"})});
    VirtualAxis axis = CrossPlatformInput::CreateAxis("Radio");
    radio.EnableRadio();
    int start = radio.GetCurrentRadioIndex();

    axis.Update(1.0f);
    runner.Step(10, 0.05f);
    EXPECT_EQ(radio.GetCurrentRadioIndex(), start) << "held forward";
    axis.Update(0.0f);
    runner.Step();
    EXPECT_EQ(radio.GetCurrentRadioIndex(), (start + 1) % 3) << "released";

    axis.Update(-1.0f);
    runner.Step(10, 0.05f);
    axis.Update(0.0f);
    runner.Step();
    axis.Update(-1.0f);
    // Lets OnUpdate see the axis pulled back; without this step it would read 0 twice in a row and
    // notice no release.
    runner.Step();
    axis.Update(0.0f);
    runner.Step();
    EXPECT_EQ(radio.GetCurrentRadioIndex(), (start + 2) % 3) << "two back";
    // One line for switching on, one for the step forward and two for the steps back.
    EXPECT_EQ(services.names.size(), 4u);
}

TEST_F(RadioManagerTest, ANewClipFollowsWhenOneEnds)
{
    RadioManager& radio = MakeRadio({MakeStation("A", {"a1", "b1"})});
    radio.EnableRadio();
    // The clip index starts at 0 and a first entry avoids the current clip, so b1 is certain.
    ASSERT_EQ(Clip(), "b1");
    Source().SetTime(49.0f);

    // One second of b1 is left, so a1 starts from 0 about halfway through the wait and is still
    // below 2 s after it.
    Wait(2.0f);

    EXPECT_EQ(Clip(), "a1");
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_LT(Source().GetTime(), 2.0f);
}

struct QuestCase
{
    const char* name;
    bool inRadioVehicle; // when the quest ends
    bool radioAfter;
};

const QuestCase QuestCases[] = {
    {"EndsInARadioVehicle", true, true},
    {"EndsOnFoot", false, false},
};

class RadioQuest : public RadioManagerTest, public testing::WithParamInterface<QuestCase>
{
};

TEST_P(RadioQuest, TheTimedQuestLoopBlocksTheRadio)
{
    RadioManager& radio = MakeRadio({MakeStation("A", {"a1"})});
    radio.EnableRadio();

    music->PlayTimeQuestClip();
    EXPECT_FALSE(radio.IsPlay());
    // Has to turn back at BlockRadio before it touches the source, or a station would replace the
    // quest's loop.
    radio.EnableRadio(); // getting into a vehicle meanwhile
    EXPECT_FALSE(radio.IsPlay());
    EXPECT_EQ(Clip(), "quest");
    EXPECT_TRUE(Source().IsPlaying());

    services.inRadioVehicle = GetParam().inRadioVehicle;
    music->StopTimeQuestClip();

    EXPECT_EQ(radio.IsPlay(), GetParam().radioAfter);
    EXPECT_EQ(Clip() == "a1" && Source().IsPlaying(), GetParam().radioAfter);
}

INSTANTIATE_TEST_SUITE_P(Quests, RadioQuest, testing::ValuesIn(QuestCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
