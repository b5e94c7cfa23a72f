#pragma once

#include "engine/math/Vector3.h"

#include <memory>
#include <string>

class AudioClip;

// How loudness falls with distance for a 3-D voice.
enum class AudioRolloff
{
    Logarithmic, // inverse distance from minDistance; past maxDistance it stays as loud as there
    Linear,      // full at minDistance, silent at maxDistance
};

// What a device needs to render one voice; AudioMixer keeps it and hands it over on every change.
struct AudioVoiceSettings
{
    float volume = 1.0f;
    float pitch = 1.0f; // 0 holds the voice silent where it is
    bool loop = false;
    bool spatial = false; // 3-D: placed at position, attenuated; otherwise heard the same everywhere
    Vector3 position;
    float minDistance = 1.0f;   // metres
    float maxDistance = 500.0f; // metres
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
};

// The sound output underneath the mixer. The mixer owns playback state (what plays, where in the
// clip, the clock), so a device only renders; the silent device renders nothing and remembers the
// calls. Voice ids come from the mixer and are never reused within a run.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // OpenAL when a device opens, else the silent device (with a logged note saying so).
    static std::unique_ptr<AudioDevice> Open();

    virtual std::string GetName() const = 0;
    virtual bool IsSilent() const = 0;
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                       const AudioVoiceSettings& settings) = 0;
    virtual void Apply(int voice, const AudioVoiceSettings& settings) = 0;
    virtual void Seek(int voice, float offset) = 0; // seconds into the clip
    virtual void Stop(int voice) = 0;
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
};
