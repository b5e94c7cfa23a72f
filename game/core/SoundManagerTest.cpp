#include "game/core/SoundManager.h"

#include "engine/app/HeadlessRunner.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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

    sound.SetSoundMuted(true);
    sound.SetMusicMuted(true);
    sound.SetSoundMuted(false);
    sound.SetMusicMuted(false);

    EXPECT_EQ(effects, (std::vector<float>{0.0f, 0.7f}));
    EXPECT_EQ(game, (std::vector<float>{0.7f, 0.7f}));
    EXPECT_EQ(music, (std::vector<float>{0.0f, 0.4f}));
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.7f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.4f);
}
} // namespace
