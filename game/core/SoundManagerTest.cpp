/*
 * Pins down what the SoundManager loads from the profile, the order in which it raises, keeps and
 * stores a volume, and what mutes, pausing and channel types change. Tests set a starting volume,
 * add lambda listeners that record what is raised, then act and compare the whole record. Where
 * stored volumes matter, the profile is written before the first call to Instance(), because the
 * manager reads it only when it is built.
 */
#include "game/core/SoundManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Has no behaviour of its own; it serves as the owner whose lifetime a subscription is tied to.
class Binder : public Component
{
};

// Holds no reference to the manager, so each test decides when it is built and can write the
// profile beforehand.
class SoundManagerTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    TestProfileStore store{"sound-manager"};
};

TEST_F(SoundManagerTest, StartsFromTheStoredVolumes)
{
    BaseProfile::SetSoundVolume(0.25f);
    BaseProfile::SetMusicVolume(0.5f);

    EXPECT_EQ(SoundManager::Instance().GetSoundValue(), 0.25f);
    EXPECT_EQ(SoundManager::Instance().GetMusicValue(), 0.5f);
}

TEST_F(SoundManagerTest, ListenersHearTheNewValueBeforeItIsKept)
{
    SoundManager& sound = SoundManager::Instance();
    // Set before the listener is added, so the record holds just the raise for 0.6, during which
    // 0.3 is still the kept value.
    sound.SetSoundValue(0.3f);
    std::vector<float> keptDuringRaise;
    sound.SoundChanged.Add([&](float) { keptDuringRaise.push_back(sound.GetSoundValue()); });

    sound.SetSoundValue(0.6f);

    EXPECT_EQ(keptDuringRaise, (std::vector<float>{0.3f}));
    EXPECT_EQ(sound.GetSoundValue(), 0.6f);
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.6f);
}

TEST_F(SoundManagerTest, MutesReportZeroAndKeepTheVolume)
{
    SoundManager& sound = SoundManager::Instance();
    sound.SetSoundValue(0.7f);
    sound.SetMusicValue(0.4f);
    std::vector<float> effects;
    std::vector<float> game;
    std::vector<float> music;
    sound.SoundChanged.Add([&](float value) { effects.push_back(value); });
    sound.GameSoundChanged.Add([&](float value) { game.push_back(value); });
    sound.MusicChanged.Add([&](float value) { music.push_back(value); });

    // Each SetSoundMuted call raises both effects events. SoundChanged therefore gives 0 and then
    // 0.7, while GameSoundChanged, whose own mute stays off, gives 0.7 twice. The music calls
    // raise MusicChanged alone, with 0 and then 0.4.
    sound.SetSoundMuted(true);
    sound.SetMusicMuted(true);
    sound.SetSoundMuted(false);
    sound.SetMusicMuted(false);

    EXPECT_EQ(effects, (std::vector<float>{0.0f, 0.7f}));
    EXPECT_EQ(game, (std::vector<float>{0.7f, 0.7f}));
    EXPECT_EQ(music, (std::vector<float>{0.0f, 0.4f}));
    // Muting stores the kept volume again, not the 0 that listeners heard.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.7f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.4f);
}

TEST_F(SoundManagerTest, PauseSilencesOnlyTheGamesEffects)
{
    SoundManager& sound = SoundManager::Instance();
    sound.SetSoundValue(0.8f);
    std::vector<float> effects;
    std::vector<float> game;
    sound.SoundChanged.Add([&](float value) { effects.push_back(value); });
    sound.GameSoundChanged.Add([&](float value) { game.push_back(value); });

    GameplayUtils::PauseGame();
    // Checked in mid-pause as well, so that a run ending while paused would still leave 0.8 in the
    // profile.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.8f);
    GameplayUtils::ResumeGame();

    // Pausing and resuming each raise both effects events once: the game's channel goes to 0 and
    // back to 0.8, while the other repeats 0.8.
    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.8f}));
    EXPECT_EQ(effects, (std::vector<float>{0.8f, 0.8f}));
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.8f);
    EXPECT_EQ(sound.GetSoundValue(), 0.8f);
}

struct TypeCase
{
    const char* name;
    // Held as a number so that a case can use a value with no enumerator.
    int type;
    bool music;          // reads and writes the music volume
    const char* heardOn; // the event the subscription joined; empty for none
};

// Type 7 reads and writes the effects volume, because everything but Music does, yet its
// subscription matches no case of the switch and joins no event.
const TypeCase TypeCases[] = {
    {"Sound", 0, false, "Sound"},
    {"Music", 1, true, "Music"},
    {"GameSound", 2, false, "GameSound"},
    {"UnknownSeven", 7, false, ""},
};

class SoundManagerByType : public SoundManagerTest, public testing::WithParamInterface<TypeCase>
{
};

TEST_P(SoundManagerByType, ChoosesItsChannel)
{
    SoundManager& sound = SoundManager::Instance();
    // A scoped enum has int as its underlying type unless told otherwise, so converting 7 is well
    // defined.
    auto type = static_cast<SoundManager::SoundType>(GetParam().type);
    GameObject& owner = runner.GetScene().CreateGameObject("Owner");
    Binder& binder = owner.AddComponent<Binder>();
    int heard = 0;
    sound.AddValueChangeByType(type, binder, [&](float) { ++heard; });
    // Records all raised events, since setting an effects type raises both Sound and GameSound;
    // the check below therefore searches the list instead of comparing it whole.
    std::vector<std::string> raised;
    sound.SoundChanged.Add([&](float) { raised.push_back("Sound"); });
    sound.GameSoundChanged.Add([&](float) { raised.push_back("GameSound"); });
    sound.MusicChanged.Add([&](float) { raised.push_back("Music"); });

    sound.SetValueByType(0.3f, type);

    EXPECT_EQ(sound.GetValueByType(type), 0.3f);
    EXPECT_EQ(GetParam().music ? sound.GetMusicValue() : sound.GetSoundValue(), 0.3f);
    // The other volume must stay at the 1.0 it had at the start, as this test writes nothing to
    // the profile beforehand.
    EXPECT_EQ(GetParam().music ? sound.GetSoundValue() : sound.GetMusicValue(), 1.0f);
    bool joined = *GetParam().heardOn != 0;
    EXPECT_EQ(heard, joined ? 1 : 0);
    if (joined)
    {
        EXPECT_NE(std::find(raised.begin(), raised.end(), GetParam().heardOn), raised.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SoundManagerByType, testing::ValuesIn(TypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, ADestroyedOwnersHandlerIsNeverCalled)
{
    GameObject& owner = runner.GetScene().CreateGameObject("Owner");
    Binder& binder = owner.AddComponent<Binder>();
    int heard = 0;
    SoundManager::Instance().AddValueChangeByType(SoundManager::SoundType::Sound, binder,
                                                  [&](float) { ++heard; });

    // The subscription is tied to binder's lifetime, so once the owner is gone the raise below
    // must not reach the lambda.
    Object::Destroy(owner);
    runner.Step();
    SoundManager::Instance().SetSoundValue(0.5f);

    EXPECT_EQ(heard, 0);
}

struct StoredCase
{
    const char* name;
    float stored;
    float kept;
    // Whether an error naming the profile key is expected.
    bool logged;
};

// Only a hand-edited profile holds these; the game itself stores 0 to 1.
const StoredCase StoredCases[] = {
    {"InRange", 0.4f, 0.4f, false},
    {"AboveOne", 1.7f, 1.0f, true},
    {"BelowZero", -0.2f, 0.0f, true},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
};

class SoundManagerStored : public SoundManagerTest, public testing::WithParamInterface<StoredCase>
{
};

TEST_P(SoundManagerStored, AForeignVolumeIsHeldToZeroToOne)
{
    BaseProfile::SetSoundVolume(GetParam().stored);
    BaseProfile::SetMusicVolume(GetParam().stored);
    // Has to exist before the first Instance() call, because the constructor is what logs the
    // error.
    LogCapture log;

    EXPECT_EQ(SoundManager::Instance().GetSoundValue(), GetParam().kept);
    EXPECT_EQ(SoundManager::Instance().GetMusicValue(), GetParam().kept);
    // Each message carries its own key, so the two checks show that both volumes were tested, not
    // just the first.
    EXPECT_EQ(log.Contains(LogLevel::Error, "SoundVolume"), GetParam().logged);
    EXPECT_EQ(log.Contains(LogLevel::Error, "MusicVolume"), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Profile, SoundManagerStored, testing::ValuesIn(StoredCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
