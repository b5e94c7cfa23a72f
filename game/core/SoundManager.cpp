#include "game/core/SoundManager.h"

#include "engine/core/StaticReset.h"
#include "game/core/BaseProfile.h"

#include <memory>

namespace
{
std::unique_ptr<SoundManager>& Held()
{
    static std::unique_ptr<SoundManager> held;
    return held;
}

// A new run reads the volumes afresh from whatever profile it has.
const bool soundManagerReset = StaticReset::Register([] { Held().reset(); });
} // namespace

SoundManager& SoundManager::Instance()
{
    std::unique_ptr<SoundManager>& held = Held();
    if (!held)
        held.reset(new SoundManager());
    return *held;
}

SoundManager::SoundManager() : soundValue(BaseProfile::SoundVolume()), musicValue(BaseProfile::MusicVolume())
{
}

void SoundManager::SetSoundValue(float value)
{
    SoundChanged.Raise(soundMuted ? 0.0f : value);
    GameSoundChanged.Raise(gameSoundMuted ? 0.0f : value);
    soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value)
{
    MusicChanged.Raise(musicMuted ? 0.0f : value);
    musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetSoundMuted(bool muted)
{
    soundMuted = muted;
    SetSoundValue(soundValue);
}

void SoundManager::SetGameSoundMuted(bool muted)
{
    gameSoundMuted = muted;
    SetSoundValue(soundValue);
}

void SoundManager::SetMusicMuted(bool muted)
{
    musicMuted = muted;
    SetMusicValue(musicValue);
}
