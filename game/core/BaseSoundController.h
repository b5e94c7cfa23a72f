#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps the audio source on its object at the player's effects volume times its own factor (and times
// the music volume for a music player), following the effects channel or the running game's one.
class BaseSoundController : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float VolumeEffect = 1.0f;
    bool IsInGameSound = false; // silent while the game is paused
    bool IsMusicPlayer = false;

protected:
    void OnCreate() override;

private:
    void Apply(float effects);

    Ref<AudioSource> source;
};
