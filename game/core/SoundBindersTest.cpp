/*
 * Drives the components that tie sound channels to a toggle, a slider or an audio source, using
 * the real SoundManager in a headless scene. Components go onto an inactive object first, so
 * activation runs OnCreate with the wiring and fields in place. Each test then makes a change at
 * one end, such as a press, a volume or a pause, and reads the result at the other.
 */
#include "game/core/BaseSoundController.h"
#include "game/core/LocalSoundManager.h"
#include "game/core/SoundButtonToggle.h"
#include "game/core/SoundSliderController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameplayUtils.h"
#include "game/core/SoundManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class SoundBindersTest : public testing::Test
{
protected:
    // An object made inactive, so fields are set before its OnCreate runs on activation.
    GameObject& Inactive(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object;
    }

    HeadlessRunner runner;
    TestProfileStore store{"sound-binders"};
    // Declared last because members initialise in declaration order: building the manager reads
    // both volumes from the profile, so the runner and the store have to be there first.
    SoundManager& sound = SoundManager::Instance();
};

struct ToggleCase
{
    const char* name;
    float volume; // the effects volume before the press
    float slider; // the slider before the press
    bool press;   // the toggle's new state
    float volumeAfter;
    float sliderAfter;
};

// In the first case the press finds channel and slider at 0, so both go to 0.5. In the second the
// channel goes to 0.5 but a slider already above 0 is not touched and stays at 0.3. In the third
// both drop from 0.7 to 0.
const ToggleCase ToggleCases[] = {
    {"OnAtZeroGivesHalfAndMovesTheSlider", 0.0f, 0.0f, true, 0.5f, 0.5f},
    {"OnLeavesASliderThatIsUp", 0.0f, 0.3f, true, 0.5f, 0.3f},
    {"OffSetsTheSliderToZero", 0.7f, 0.7f, false, 0.0f, 0.0f},
};

class SoundToggle : public SoundBindersTest, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(SoundToggle, PressSetsTheChannelAndTheSlider)
{
    sound.SetSoundValue(GetParam().volume);
    LocalSoundManager& local =
        runner.GetScene().CreateGameObject("Settings").AddComponent<LocalSoundManager>();
    GameObject& sliderObject = Inactive("Slider");
    Slider& slider = sliderObject.AddComponent<Slider>();
    sliderObject.AddComponent<SoundSliderController>();
    slider.ValueChanged.Add(local, &LocalSoundManager::SetSoundVolume);
    sliderObject.SetActive(true);
    // Comes after activation, because SoundSliderController::OnCreate has just put the slider at
    // the channel's volume. It does not notify, so the bound SetSoundVolume is not called and the
    // two can differ, as with 0.3 on the slider and 0 in the channel.
    slider.SetValueWithoutNotify(GetParam().slider);
    GameObject& toggleObject = Inactive("Toggle");
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggleObject.AddComponent<SoundButtonToggle>().ValueSlider = &slider;
    toggleObject.SetActive(true);
    runner.Step();
    // By now OnStart has shown the channel on the toggle, off for 0 and on for 0.7, so each case
    // presses it to the opposite state.
    ASSERT_EQ(toggle.IsOn(), GetParam().volume > 0.0f);

    toggle.SetIsOn(GetParam().press);

    EXPECT_FLOAT_EQ(sound.GetSoundValue(), GetParam().volumeAfter);
    EXPECT_FLOAT_EQ(slider.GetValue(), GetParam().sliderAfter);
    EXPECT_EQ(toggle.IsOn(), GetParam().press);
}

INSTANTIATE_TEST_SUITE_P(Presses, SoundToggle, testing::ValuesIn(ToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundBindersTest, AChannelChangeMovesTheToggleWithoutSettingTheVolumeAgain)
{
    sound.SetSoundValue(0.6f);
    GameObject& toggleObject = Inactive("Toggle");
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggleObject.AddComponent<SoundButtonToggle>();
    toggleObject.SetActive(true);
    runner.Step();
    // A second raise would mean that the toggle's move was handled as a press, since
    // OnToggleChanged sets the volume and so raises the event again.
    int raises = 0;
    sound.SoundChanged.Add([&](float) { ++raises; });

    sound.SetSoundValue(0.0f);

    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(sound.GetSoundValue(), 0.0f);
}

struct SourceCase
{
    const char* name;
    bool inGame;
    bool musicPlayer;
    float start; // effects 0.8, music 0.6, VolumeEffect 0.5
    float paused;
    float after; // effects moved to 0.4 after the resume
};

const SourceCase SourceCases[] = {
    {"Effects", false, false, 0.4f, 0.4f, 0.2f},
    {"InGameEffects", true, false, 0.4f, 0.0f, 0.2f},
    {"MusicPlayer", false, true, 0.24f, 0.24f, 0.12f},
};

class SoundSourceBinder : public SoundBindersTest, public testing::WithParamInterface<SourceCase>
{
};

TEST_P(SoundSourceBinder, SourceFollowsItsChannel)
{
    sound.SetSoundValue(0.8f);
    sound.SetMusicValue(0.6f);
    GameObject& object = Inactive("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    BaseSoundController& binder = object.AddComponent<BaseSoundController>();
    binder.VolumeEffect = 0.5f;
    binder.IsInGameSound = GetParam().inGame;
    binder.IsMusicPlayer = GetParam().musicPlayer;
    object.SetActive(true);

    // No Step has run yet, so activation alone must have set the source's volume.
    EXPECT_FLOAT_EQ(source.GetVolume(), GetParam().start);
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(source.GetVolume(), GetParam().paused);
    GameplayUtils::ResumeGame();
    sound.SetSoundValue(0.4f);
    EXPECT_FLOAT_EQ(source.GetVolume(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Binders, SoundSourceBinder, testing::ValuesIn(SourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundBindersTest, TheSettingsScreenBringsListenersUpToDate)
{
    sound.SetSoundValue(0.3f);
    sound.SetMusicValue(0.7f);
    // Neither channel reports -1 here, so a value left at -1 shows that its listener was not
    // called.
    float effects = -1.0f;
    float music = -1.0f;
    // Added after the volumes are set, so whatever they hear comes from the settings object made
    // below.
    sound.SoundChanged.Add([&](float value) { effects = value; });
    sound.MusicChanged.Add([&](float value) { music = value; });

    runner.GetScene().CreateGameObject("Settings").AddComponent<LocalSoundManager>();
    runner.Step();

    EXPECT_EQ(effects, 0.3f);
    EXPECT_EQ(music, 0.7f);
}
} // namespace
