/*
 * Keeps the effects and music volumes and sends each change to the listeners, then to the field,
 * then to the profile. The mute setters take the same path with the kept volume, so a mute reaches
 * listeners as an ordinary change. The one instance is built on first use and dropped by the
 * static reset, so a reference to it must not be kept beyond a run.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/BaseProfile.h"

#include <memory>

namespace
{
// A function-local static is built at the first call, so the holder does not depend on the order
// in which files initialise their statics.
std::unique_ptr<SoundManager>& Held()
{
    static std::unique_ptr<SoundManager> held;
    return held;
}

// A new run reads the volumes afresh from whatever profile it has.
const bool soundManagerReset = StaticReset::Register([] { Held().reset(); });

// The game only ever stores 0 to 1; anything else was edited in by hand and would drive a source past
// full or below silence.
float InRange(float stored, const char* key)
{
    if (stored >= 0.0f && stored <= 1.0f) // written this way round so that NaN is caught too
        return stored;
    // NaN fails this comparison too and ends as 0, as -0.2 does; 1.7 becomes 1.
    float kept = stored > 1.0f ? 1.0f : 0.0f;
    Log::Error("SoundManager: stored ", key, " ", stored, " is outside 0..1, using ", kept);
    return kept;
}
} // namespace

SoundManager& SoundManager::Instance()
{
    std::unique_ptr<SoundManager>& held = Held();
    // The constructor is private, so std::make_unique could not call it.
    if (!held)
        held.reset(new SoundManager());
    return *held;
}

// Only the fields are corrected; the profile keeps what it held until a volume is next set.
SoundManager::SoundManager()
    : soundValue(InRange(BaseProfile::SoundVolume(), "SoundVolume")),
      musicValue(InRange(BaseProfile::MusicVolume(), "MusicVolume"))
{
}

void SoundManager::SetSoundValue(float value)
{
    // With 0.7 kept and only soundMuted set, a call with 0.6 raises 0 here and 0.6 on
    // GameSoundChanged, then keeps and stores 0.6. A listener should use its argument, as
    // GetSoundValue still gives 0.7 during the raise.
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
    // The flag changes first because SetSoundValue reads it while raising. GameSoundChanged is
    // raised again as well, so its listeners can hear the same value twice.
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

float SoundManager::GetValueByType(SoundType type) const
{
    return type == SoundType::Music ? musicValue : soundValue;
}

void SoundManager::SetValueByType(float value, SoundType type)
{
    if (type == SoundType::Music)
        SetMusicValue(value);
    else
        SetSoundValue(value);
}

void SoundManager::AddValueChangeByType(SoundType type, const Component& owner, Event<float>::Handler handler)
{
    switch (type)
    {
    case SoundType::Sound:
        SoundChanged.Add(owner, std::move(handler));
        break;
    case SoundType::Music:
        MusicChanged.Add(owner, std::move(handler));
        break;
    case SoundType::GameSound:
        GameSoundChanged.Add(owner, std::move(handler));
        break;
    }
}

void SoundManager::PlaySoundAtPosition(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                       SoundType type)
{
    // Uses the kept volume, read once at this call.
    AudioSource::PlayClipAtPoint(std::move(clip), position, Instance().GetValueByType(type));
}
