/*
 * Ties scene objects to one mixer through a phase that runs in the AudioClock slot of each frame.
 * Sources and listeners are held as raw pointers between their Add and Remove calls, so each must
 * be removed before it dies. Update moves the mixer's clock first, then passes on the poses, then
 * clears finished temporaries. Clips come from a cache that is filled on demand and never emptied
 * here.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <filesystem>

AudioSystem::AudioSystem(Runtime& runtime) : runtime(runtime)
{
    phase = runtime.AddPhase(FrameSlot::AudioClock, "AudioSystem", [this] { Update(); });
}

AudioSystem::~AudioSystem()
{
    // The phase's callback captures this, so it is taken out before any member it reads goes away.
    runtime.RemovePhase(phase);
    for (AudioSource* source : sources)
    {
        // A source can outlive the system: its back pointer is cut, and its voice is zeroed
        // because the number belonged to the mixer that dies here.
        source->system = nullptr;
        source->voice = 0;
        source->oneShots.clear();
    }
}

AudioSystem& AudioSystem::Of(const Component& component)
{
    return component.GetGameObject().GetScene().GetRuntime().GetService<AudioSystem>();
}

AudioSystem& AudioSystem::Current()
{
    return Runtime::Current().GetService<AudioSystem>();
}

void AudioSystem::OpenDevice()
{
    mixer.UseDevice(AudioDevice::Open());
}

std::shared_ptr<const AudioClip> AudioSystem::GetClip(const std::string& name)
{
    auto found = clips.find(name);
    if (found != clips.end())
        return found->second;
    std::shared_ptr<const AudioClip> clip;
    for (const char* extension : {".wav", ".ogg"})
    {
        std::string path = AssetFiles::GetRoot() + "/audio/" + name + extension;
        if (std::filesystem::exists(path))
        {
            // The first file that exists decides: when a name has both, the .wav is loaded and the
            // .ogg is not looked at.
            clip = AudioClip::Load(path);
            break;
        }
    }
    if (!clip)
        Log::Error("AudioSystem: no clip '", name, "' in ", AssetFiles::GetRoot(),
                   "/audio (.wav or .ogg); it stays silent");
    // A null is stored too, so a failed name is found on the next call without another disk
    // search.
    clips[name] = clip;
    return clip;
}

void AudioSystem::Add(AudioSource& source)
{
    if (std::find(sources.begin(), sources.end(), &source) == sources.end())
        sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source)
{
    std::erase(sources, &source);
}

void AudioSystem::Add(AudioListener& listener)
{
    listeners.push_back(&listener);
    if (listeners.size() > 1 && !warnedListeners)
    {
        warnedListeners = true;
        Log::Warning("AudioSystem: ", listeners.size(), " audio listeners are enabled ('",
                     listeners[0]->GetName(), "' and '", listener.GetName(), "'); only the first is heard");
    }
}

void AudioSystem::Remove(AudioListener& listener)
{
    std::erase(listeners, &listener);
}

AudioListener* AudioSystem::GetListener() const
{
    return listeners.empty() ? nullptr : listeners.front();
}

void AudioSystem::AddTemporary(GameObject& object)
{
    temporaries.emplace_back(object);
}

void AudioSystem::Update()
{
    mixer.Advance(runtime.GetTime().unscaledDeltaTime);
    FollowListener();
    for (AudioSource* source : sources)
        if (source->IsActiveAndEnabled() && source->IsSpatial())
            source->FollowObject();
    // An entry leaves the list when its object is already gone or is destroyed here; only a
    // playing source keeps it. An object without an AudioSource is destroyed on the first pass.
    std::erase_if(temporaries, [](const Ref<GameObject>& held) {
        GameObject* object = held.Get();
        if (!object)
            return true;
        AudioSource* source = object->GetComponent<AudioSource>();
        if (source && source->IsPlaying())
            return false;
        Object::Destroy(*object);
        return true;
    });
}

void AudioSystem::FollowListener()
{
    AudioListener* listener = GetListener();
    if (!listener)
        return;
    Transform& transform = listener->GetTransform();
    mixer.SetListener(transform.GetPosition(), transform.GetForward(), transform.GetUp());
}
