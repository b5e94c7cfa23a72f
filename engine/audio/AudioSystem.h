#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioListener;
class AudioSource;
class GameObject;

// The run's sound: the mixer, the clips loaded by name, the listener and the sources that play. A
// runtime service that starts on the silent device (a headless run has no sound card); the windowed
// game calls OpenDevice. Once a frame, at its start, the audio clock moves on by the frame's
// unscaled delta (sound ignores the time scale), 3-D sources and the listener follow their objects,
// and the temporary objects of PlayClipAtPoint whose clip has ended are destroyed.
class AudioSystem
{
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(const Component& component);
    static AudioSystem& Current();

    void OpenDevice(); // OpenAL when a device opens, else stays silent
    AudioMixer& GetMixer() { return mixer; }

    // assets/audio/<name>.wav or .ogg, loaded once; a missing clip is logged once and gives null.
    std::shared_ptr<const AudioClip> GetClip(const std::string& name);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    AudioListener* GetListener() const;    // the first enabled; null when none
    void AddTemporary(GameObject& object); // destroyed once its source stops

private:
    void Update();
    void FollowListener();

    Runtime& runtime;
    Runtime::PhaseHandle phase;
    AudioMixer mixer;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips; // null for a name that failed
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<Ref<GameObject>> temporaries;
    bool warnedListeners = false;
};
