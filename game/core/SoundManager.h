#pragma once

#include "engine/core/Event.h"

// The player's two volumes, sound effects and music (0 to 1, kept in the profile), and three mutes:
// all effects, the running game's effects (muted while paused) and music. Players of sound read a
// volume as they start or listen for changes; a muted channel reports 0.
class SoundManager
{
public:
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
