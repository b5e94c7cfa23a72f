/*
 * Turns a component's settings and play calls into voices on the AudioSystem's mixer. A source
 * joins the system and gets its voice lazily in Voice(), then keeps both until OnDestroy. The play
 * methods for the main clip meet in Schedule, which refuses a disabled source or a missing clip,
 * lets Apply correct and send the settings, and then starts the voice. One-shots run on voices of
 * their own, whose ids are kept so that Stop and IsPlaying cover them too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

// Runs during static initialisation, so that documents can name the type "AudioSource".
static const bool audioSourceType = ComponentTypes::Register<AudioSource>("AudioSource");

// Covers a source whose OnDestroy did not run. After OnDestroy, system is null and both branches
// are skipped.
AudioSource::~AudioSource()
{
    if (system && voice)
        system->GetMixer().ReleaseVoice(voice);
    if (system)
        system->Remove(*this);
}

void AudioSource::Reflect(FieldVisitor& visitor)
{
    // The strings are the keys used in documents, so renaming one breaks existing files. Values
    // land here unchecked and stay so until Apply runs. The position is left out because Apply
    // takes it from the transform.
    Component::Reflect(visitor);
    visitor.Field("clip", clipName);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("loop", settings.loop);
    visitor.Field("volume", settings.volume);
    visitor.Field("pitch", settings.pitch);
    visitor.Field("spatial", settings.spatial);
    visitor.Field("minDistance", settings.minDistance);
    visitor.Field("maxDistance", settings.maxDistance);
    visitor.Field("rolloff", settings.rolloff);
    visitor.Field("outputGroup", outputGroup);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                  float volume)
{
    if (!clip)
        return;
    GameObject& object = GameObject::Create("One shot audio");
    // The place must be set before Play, because Schedule reads it from the transform for the
    // settings the voice starts with.
    object.GetTransform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetSpatial(true);
    source.SetVolume(volume);
    source.SetClip(std::move(clip));
    source.Play();
    AudioSystem::Of(source).AddTemporary(object);
}

const std::shared_ptr<const AudioClip>& AudioSource::GetClip()
{
    // A document writes the name alone; the clip follows it on first use.
    if (!clipName.empty() && (!clip || clip->GetName() != clipName))
        clip = AudioSystem::Of(*this).GetClip(clipName);
    return clip;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value)
{
    // The same pointer is not enough to return early: a document may have changed clipName since,
    // and then name and clip have to be brought together again.
    if (value == clip && (!value || value->GetName() == clipName))
        return;
    Stop();
    clip = std::move(value);
    clipName = clip ? clip->GetName() : std::string();
}

void AudioSource::SetClip(const std::string& name)
{
    SetClip(name.empty() ? nullptr : AudioSystem::Of(*this).GetClip(name));
    // Set again after the call above, which clears the name when no clip was found. Keeping it
    // lets GetClip look the name up again later.
    clipName = name;
}

void AudioSource::Play()
{
    if (voice && system && system->GetMixer().IsPlaying(voice))
        system->GetMixer().SetTime(voice, 0.0f); // playing already: start over
    // Time 0 is never ahead of the audio clock, so the voice starts at once. A stopped voice keeps
    // a position given by SetTime, as the rewind above is for playing voices.
    Schedule(0.0);
}

void AudioSource::PlayDelayed(float seconds)
{
    // A negative delay becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    Schedule(AudioSystem::Of(*this).GetMixer().GetDspTime() + std::max(0.0f, seconds));
}

void AudioSource::PlayScheduled(double dspTime)
{
    Schedule(dspTime);
}

void AudioSource::Schedule(double dspTime)
{
    if (!IsActiveAndEnabled())
    {
        Log::Warning("AudioSource on '", GetName(), "': cannot play while disabled or inactive");
        return;
    }
    // GetClip also loads a clip known by name alone and refreshes the clip field that is handed to
    // the mixer below.
    if (!GetClip())
    {
        Log::Warning("AudioSource on '", GetName(), "': Play without a clip does nothing");
        return;
    }
    Apply();
    system->GetMixer().Play(Voice(), clip, dspTime);
}

void AudioSource::Stop()
{
    if (!system)
        return;
    AudioMixer& mixer = system->GetMixer();
    if (voice)
        mixer.Stop(voice);
    for (int shot : oneShots)
        mixer.Stop(shot);
    // The ids are dropped once stopped, because a finished one-shot's voice is released and its id
    // is dead.
    oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale)
{
    if (!shot || !IsActiveAndEnabled())
    {
        Log::Warning("AudioSource on '", GetName(), "': ",
                     shot ? "cannot play a one-shot while disabled or inactive"
                          : "PlayOneShot without a clip does nothing");
        return;
    }
    // Called for its side effect: it sets system, which is used below.
    Voice();
    AudioVoiceSettings once = settings;
    // The product is limited, not the scale: volume 0.5 with scale 3 gives 1.0, with scale 1.5 it
    // gives 0.75.
    once.volume = std::clamp(settings.volume * volumeScale, 0.0f, 1.0f);
    // Fixed at this moment. FollowObject updates the main voice alone, so a one-shot stays where
    // it began.
    once.position = GetTransform().GetPosition();
    AudioMixer& mixer = system->GetMixer();
    // Finished shots are cleared out on the next call, which keeps the list from growing with
    // every shot ever played.
    std::erase_if(oneShots, [&mixer](int id) { return !mixer.IsPlaying(id); });
    if (int id = mixer.PlayOneShot(std::move(shot), once))
        oneShots.push_back(id);
}

bool AudioSource::IsPlaying() const
{
    if (!system)
        return false;
    const AudioMixer& mixer = system->GetMixer();
    return (voice && mixer.IsPlaying(voice)) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&mixer](int id) { return mixer.IsPlaying(id); });
}

float AudioSource::GetTime() const
{
    return system && voice ? system->GetMixer().GetTime(voice) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative times.
    if (!(seconds >= 0.0f))
    {
        Log::Error("AudioSource on '", GetName(), "': time ", seconds, " s is not a position, using 0");
        seconds = 0.0f;
    }
    Voice();
    AudioMixer& mixer = system->GetMixer();
    if (mixer.GetClip(voice) != GetClip())
        mixer.SetClip(voice, clip); // the time is kept within the clip, so the mixer must know it
    mixer.SetTime(voice, seconds);
}

void AudioSource::SetLoop(bool value)
{
    settings.loop = value;
    Apply();
}

void AudioSource::SetVolume(float value)
{
    settings.volume = value;
    Apply();
}

void AudioSource::SetPitch(float value)
{
    settings.pitch = value;
    Apply();
}

void AudioSource::SetSpatial(bool value)
{
    settings.spatial = value;
    Apply();
}

void AudioSource::SetMinDistance(float value)
{
    settings.minDistance = value;
    Apply();
}

void AudioSource::SetMaxDistance(float value)
{
    settings.maxDistance = value;
    Apply();
}

void AudioSource::SetRolloff(AudioRolloff value)
{
    settings.rolloff = value;
    Apply();
}

void AudioSource::OnEnable()
{
    Voice();
    Apply();
    // Runs on every enabling, so a source that is switched off and on plays again. The name is
    // tested first so that a source without a clip does not log Schedule's warning.
    if (playOnAwake && !clipName.empty())
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    if (system && voice)
        system->GetMixer().ReleaseVoice(voice);
    // Clearing voice and system turns a later Stop, Apply or destructor call into one that leaves
    // the mixer alone.
    voice = 0;
    if (system)
        system->Remove(*this);
    system = nullptr;
}

// Returns the source's voice, joining the system and creating the voice on first need. Id 0 stands
// for no voice.
int AudioSource::Voice()
{
    if (!system)
    {
        system = &AudioSystem::Of(*this);
        system->Add(*this);
    }
    if (!voice)
        voice = system->GetMixer().CreateVoice();
    return voice;
}

// Values come from setters and documents alike; they are checked here, where they take effect.
void AudioSource::Apply()
{
    // The ranges are tested as negated conditions so that NaN fails them too. NaN is not above 1
    // either, so it becomes 0, while 3 becomes 1.
    if (!(settings.volume >= 0.0f && settings.volume <= 1.0f))
    {
        float fixed = settings.volume > 1.0f ? 1.0f : 0.0f;
        Log::Error("AudioSource on '", GetName(), "': volume ", settings.volume, " is outside 0..1, using ",
                   fixed);
        settings.volume = fixed;
    }
    if (!(settings.pitch >= 0.0f))
    {
        Log::Error("AudioSource on '", GetName(), "': pitch ", settings.pitch, " is below 0, using 0");
        settings.pitch = 0.0f;
    }
    if (!(settings.minDistance > 0.0f))
    {
        Log::Error("AudioSource on '", GetName(), "': min distance ", settings.minDistance,
                   " must be above 0, using 1");
        settings.minDistance = 1.0f;
    }
    // Must follow the check of the minimum, since it compares with the corrected value: min -2 and
    // max 0.5 end as 1 and 1.
    if (!(settings.maxDistance >= settings.minDistance))
    {
        Log::Error("AudioSource on '", GetName(), "': max distance ", settings.maxDistance,
                   " is below the min distance ", settings.minDistance, ", using that");
        settings.maxDistance = settings.minDistance;
    }
    // Without a voice the corrected values simply stay in settings; OnEnable and Schedule call
    // Apply again.
    if (!system || !voice)
        return;
    settings.position = GetTransform().GetPosition();
    system->GetMixer().Configure(voice, settings);
}

void AudioSource::FollowObject()
{
    if (!voice || !system->GetMixer().IsPlaying(voice))
        return;
    Vector3 position = GetTransform().GetPosition();
    // Skips the mixer call for an object at rest. settings.position holds what was last sent, so
    // it must be updated together with Configure.
    if (position == settings.position)
        return;
    settings.position = position;
    system->GetMixer().Configure(voice, settings);
}
