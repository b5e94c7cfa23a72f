#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSystem;

// Plays a clip from its object. Playback runs on the audio clock: the time scale never slows it,
// and pitch scales it (0 holds it silent where it is). Disabling the source or deactivating its
// object stops it. A document names the clip; it is loaded from assets/audio on first use.
class AudioSource : public Component
{
public:
    ~AudioSource() override;
    void Reflect(FieldVisitor& visitor) override;

    // A temporary 3-D source at the point that plays the clip once and goes away after it.
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    const std::shared_ptr<const AudioClip>& GetClip();
    void SetClip(std::shared_ptr<const AudioClip> value); // stops what plays
    void SetClip(const std::string& name);

    void Play(); // from the start, or from the time set while stopped
    void PlayDelayed(float seconds);
    void PlayScheduled(double dspTime); // on the audio clock (AudioSystem's mixer)
    void Stop();                        // also the one-shots
    // Plays the clip once over whatever plays, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const; // the clip (also while waiting for a scheduled start) or a one-shot

    float GetTime() const; // seconds into the clip
    void SetTime(float seconds);
    bool IsLooping() const { return settings.loop; }
    void SetLoop(bool value);
    float GetVolume() const { return settings.volume; }
    void SetVolume(float value); // clamped to 0..1
    float GetPitch() const { return settings.pitch; }
    void SetPitch(float value); // 0 or more
    bool IsSpatial() const { return settings.spatial; }
    void SetSpatial(bool value); // 3-D: placed at the object, fading with distance; 2-D: heard everywhere
    float GetMinDistance() const { return settings.minDistance; }
    void SetMinDistance(float value);
    float GetMaxDistance() const { return settings.maxDistance; }
    void SetMaxDistance(float value);
    AudioRolloff GetRolloff() const { return settings.rolloff; }
    void SetRolloff(AudioRolloff value);
    const std::string& GetOutputGroup() const { return outputGroup; }
    void SetOutputGroup(std::string value) { outputGroup = std::move(value); }
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    int Voice();
    void Apply();
    void FollowObject(); // the audio system, once a frame, for 3-D sources
    void Schedule(double dspTime);

    std::string clipName;
    std::shared_ptr<const AudioClip> clip;
    AudioVoiceSettings settings;
    std::string outputGroup;
    bool playOnAwake = true;
    AudioSystem* system = nullptr; // set with the voice; the system clears it when it goes first
    int voice = 0;
    std::vector<int> oneShots;
};
