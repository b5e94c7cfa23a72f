#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"

#include <string>
#include <vector>

// The run's one music player and the owner of the only music source. In the menu it plays its tracks
// one after another, never the same twice running; in the game it is silent but for the timed quest's
// loop, and the radio borrows its source. It survives scene loads; a copy in a later scene goes away.
class BackgroundMusic : public Component
{
public:
    // The music player of the run; null (quietly) before the first one is made.
    static BackgroundMusic* Instance();

    void Reflect(FieldVisitor& visitor) override;

    AudioSource* GetAudioSource() const { return thisAudio.Get(); }
    void PlayTimeQuestClip(); // a timed quest started: the radio gives way to its loop
    void StopTimeQuestClip(); // it failed or was resolved: back to the radio when in a radio vehicle
    bool IsPlayingClips() const { return playClips; }
    void SetRandom(Random& source) { random = &source; }

    std::vector<std::string> Clips; // the menu tracks, clips of assets/audio
    std::string TimeQuestClip;
    float MusicVolumeFactor = 0.5f; // the player's music volume is multiplied by it

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void DecidePlayClips();
    void PlayNextTrack();

    Ref<AudioSource> thisAudio;
    bool playClips = false;
    int lastIndex = -1;           // the track played last; -1 before the first
    bool reportedNoClips = false; // an empty list is logged once
    Random* random = &Random::Global();
};
