#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>

class AudioClip;

// The playback state of every voice and the audio clock, kept here whatever the device, so a silent
// run behaves exactly like one with sound. Time moves only in Advance, by the frame's unscaled
// delta: the time scale never slows sound. A voice's time grows by delta x pitch; a clip that is not
// looping stops at its end and its time goes back to 0.
//
// Voice ids are positive and never reused, so a stale id just reads as stopped.
class AudioMixer
{
public:
    AudioMixer(); // starts on the silent device
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Swaps the output; what is playing carries on, at the same place, on the new device.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& GetDevice() { return *device; }

    int CreateVoice();
    void ReleaseVoice(int voice); // stops it; the id is dead afterwards

    // Plays from the voice's current time once the clock reaches startDspTime (now if already past).
    // A voice waiting for its start counts as playing.
    void Play(int voice, std::shared_ptr<const AudioClip> clip, double startDspTime);
    // A voice of its own that plays the clip once and is released at its end.
    int PlayOneShot(std::shared_ptr<const AudioClip> clip, const AudioVoiceSettings& settings);
    void Stop(int voice);
    void SetClip(int voice, std::shared_ptr<const AudioClip> clip); // stops the voice; time back to 0

    bool IsPlaying(int voice) const;
    float GetTime(int voice) const;      // seconds into the clip
    void SetTime(int voice, float time); // clamped into the clip; kept for the next Play when stopped
    const std::shared_ptr<const AudioClip>& GetClip(int voice) const;
    void Configure(int voice, const AudioVoiceSettings& settings);
    const AudioVoiceSettings& GetSettings(int voice) const;

    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up);
    void Advance(float unscaledDelta);
    double GetDspTime() const { return dspTime; } // seconds of audio clock since the run began

private:
    struct Voice
    {
        std::shared_ptr<const AudioClip> clip;
        AudioVoiceSettings settings;
        double time = 0.0;
        double startAt = 0.0;
        bool playing = false;
        bool started = false; // handed to the device
        bool oneShot = false;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void StartOnDevice(int id, Voice& voice);
    void Finish(int id, Voice& voice);
    void AdvanceVoice(int id, Voice& voice, double from, double to);

    std::unique_ptr<AudioDevice> device;
    std::map<int, Voice> voices; // ordered, so devices see calls in a reproducible order
    int nextVoice = 1;
    double dspTime = 0.0;
};
