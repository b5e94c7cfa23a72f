#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <memory>

class AudioClip;
class Component;

// The player's two volumes, sound effects and music (0 to 1, kept in the profile), and three mutes:
// all effects, the running game's effects (muted while paused) and music. Players of sound read a
// volume as they start or listen for changes; a muted channel reports 0.
class SoundManager
{
public:
    // A channel by number, as settings documents give it: Music is the music volume, every other
    // value (Sound, GameSound or one no list knows) the effects volume.
    enum class SoundType
    {
        Sound = 0,
        Music = 1,
        GameSound = 2,
    };

    // The one manager of the run, made on first use with the volumes the profile holds.
    static SoundManager& Instance();

    Event<float> SoundChanged;     // the new effects volume, 0 while SoundMuted
    Event<float> GameSoundChanged; // the new effects volume, 0 while GameSoundMuted
    Event<float> MusicChanged;     // the new music volume, 0 while MusicMuted

    float GetSoundValue() const { return soundValue; } // without mutes
    float GetMusicValue() const { return musicValue; }
    // Listeners hear the new value before it replaces the old one, then it is stored.
    void SetSoundValue(float value);
    void SetMusicValue(float value);
    float GetValueByType(SoundType type) const;
    void SetValueByType(float value, SoundType type);
    // Binds the handler to the type's event for as long as owner lives; a type that names no event
    // (not Sound, Music or GameSound) adds nothing.
    void AddValueChangeByType(SoundType type, const Component& owner, Event<float>::Handler handler);

    // The clip once at the point, at the music volume for Music and the effects volume otherwise;
    // mutes do not apply (the privacy dialog's accept sound plays while music is muted).
    static void PlaySoundAtPosition(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                    SoundType type);

    // Setting a mute raises its channel again with the kept volume: 0 on muting, the volume on
    // unmuting. The kept and stored volumes do not change; mutes are not stored.
    bool IsSoundMuted() const { return soundMuted; }
    void SetSoundMuted(bool muted);
    bool IsGameSoundMuted() const { return gameSoundMuted; }
    void SetGameSoundMuted(bool muted);
    bool IsMusicMuted() const { return musicMuted; }
    void SetMusicMuted(bool muted);

private:
    SoundManager();

    float soundValue;
    float musicValue;
    bool soundMuted = false;
    bool gameSoundMuted = false;
    bool musicMuted = false;
};
