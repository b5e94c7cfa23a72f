/*
 * Checks content rather than logic: each test instantiates a template by name, takes one component
 * from it and looks the clip names it holds up in the audio system. The failure messages carry the
 * template, clip, kind or station concerned, so they point at the entry to correct.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/PointSoundManager.h"
#include "game/core/RadioManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// The shipped sound content: every clip a template names is in assets/audio, the menu has tracks to
// play, each point-sound kind has a clip, and the names other systems ask for are there.
class SoundContentTest : public testing::Test
{
protected:
    // Asks for T on the object that Instantiate returns, so the template has to exist and carry
    // the component there.
    template <typename T> T& Made(const char* templateName)
    {
        GameObject* object = Instantiate(templateName);
        EXPECT_NE(object, nullptr) << templateName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << templateName;
        return *component;
    }
    bool ClipExists(const std::string& name) { return AudioSystem::Current().GetClip(name) != nullptr; }

    HeadlessRunner runner;
    TestProfileStore store{"sound-content"};
};

TEST_F(SoundContentTest, TheMenuHasTracksAndTheTimedQuestItsLoop)
{
    BackgroundMusic& music = Made<BackgroundMusic>("Music");

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(music.Clips.empty());
    for (const std::string& clip : music.Clips)
        EXPECT_TRUE(ClipExists(clip)) << clip;
    EXPECT_TRUE(ClipExists(music.TimeQuestClip));
}

TEST_F(SoundContentTest, EveryKindAndEveryAskedForNameHasAClip)
{
    PointSoundManager& sounds = Made<PointSoundManager>("PointSounds");

    // Walks the kinds by number, so a kind added between Explosion and Fail is covered at once,
    // while one added after Fail needs this bound moved.
    for (int kind = static_cast<int>(TypeOfSound::Explosion); kind <= static_cast<int>(TypeOfSound::Fail);
         ++kind)
        EXPECT_TRUE(std::any_of(sounds.AudioClips.begin(), sounds.AudioClips.end(),
                                [&](const auto& config) { return static_cast<int>(config.type) == kind; }))
            << "kind " << kind;
    // These are matched by exact spelling, so renaming an entry in the content fails here.
    for (const char* name : {"Hit", "QwestFailed"})
        EXPECT_TRUE(std::any_of(sounds.AudioClips.begin(), sounds.AudioClips.end(), [&](const auto& config) {
            return config.name == name;
        })) << name;
    // The checks above only find an entry; this one shows that the clip it names can be loaded.
    for (const auto& config : sounds.AudioClips)
        EXPECT_TRUE(ClipExists(config.clip)) << config.name;
}

TEST_F(SoundContentTest, EveryStationHasClipsThatExist)
{
    RadioManager& radio = Made<RadioManager>("Radio");

    ASSERT_GE(radio.Stations.size(), 2u);
    for (const RadioManager::RadioStation& station : radio.Stations)
    {
        // A station without clips would slip through the inner loop, hence its own check.
        EXPECT_FALSE(station.AudioClips.empty()) << station.Name;
        for (const std::string& clip : station.AudioClips)
            EXPECT_TRUE(ClipExists(clip)) << station.Name << ": " << clip;
    }
}
} // namespace
