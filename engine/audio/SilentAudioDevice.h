#pragma once

#include "engine/audio/AudioDevice.h"

#include <vector>

// One call a device received, as the silent device records it.
struct AudioCall
{
    enum class Kind
    {
        Start,
        Apply,
        Seek,
        Stop,
        Listener,
    };

    Kind kind;
    int voice = 0;               // 0 for the listener
    std::string clip;            // Start only
    float offset = 0.0f;         // Start and Seek: seconds into the clip
    AudioVoiceSettings settings; // Start and Apply
    Vector3 position;            // Listener
};

// The device of CI and headless runs: renders nothing, keeps every call for tests to read.
class SilentAudioDevice : public AudioDevice
{
public:
    std::string GetName() const override { return "Silent"; }
    bool IsSilent() const override { return true; }
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offset,
               const AudioVoiceSettings& settings) override;
    void Apply(int voice, const AudioVoiceSettings& settings) override;
    void Seek(int voice, float offset) override;
    void Stop(int voice) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

    const std::vector<AudioCall>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }

private:
    std::vector<AudioCall> calls;
};
