/*
 * Keeps the state and clock of every voice and tells the device only what it has to render. Play
 * either starts a voice at once or leaves it waiting, and Advance moves the clock, starts waiting
 * voices that are due, and loops or finishes those that reach their end. The started flag records
 * whether the device knows a voice, and device calls about a single voice depend on it. Calls with
 * an unknown id do nothing or return defaults.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Returned by reference for unknown ids, so these two must outlive the calls that hand them out.
const std::shared_ptr<const AudioClip> NoClip;
const AudioVoiceSettings DefaultSettings;

// Calculated in double, unlike the clip's own float length, to match the precision of voice times.
// No clip counts as length 0.
double LengthOf(const std::shared_ptr<const AudioClip>& clip)
{
    return clip ? static_cast<double>(clip->GetFrameCount()) / clip->GetFrequency() : 0.0;
}
} // namespace

AudioMixer::AudioMixer() : device(std::make_unique<SilentAudioDevice>()) {}

AudioMixer::~AudioMixer()
{
    for (auto& [id, voice] : voices)
        if (voice.started)
            device->Stop(id);
}

void AudioMixer::UseDevice(std::unique_ptr<AudioDevice> newDevice)
{
    // The old device has to be told to stop before it is replaced. Voices still waiting for their
    // start are skipped in both loops; AdvanceVoice starts them on the new device when they are
    // due.
    for (auto& [id, voice] : voices)
        if (voice.started)
            device->Stop(id);
    device = std::move(newDevice);
    for (auto& [id, voice] : voices)
        if (voice.started)
            device->Start(id, voice.clip, static_cast<float>(voice.time), voice.settings);
}

int AudioMixer::CreateVoice()
{
    int id = nextVoice++;
    voices[id];
    return id;
}

void AudioMixer::ReleaseVoice(int voice)
{
    Stop(voice);
    voices.erase(voice);
}

void AudioMixer::Play(int id, std::shared_ptr<const AudioClip> clip, double startDspTime)
{
    Voice* voice = Find(id);
    if (!voice)
        return;
    // Ends the previous sound under this id first, as the same id may be started again below.
    if (voice->started)
        device->Stop(id);
    voice->clip = std::move(clip);
    // The time is kept rather than reset, so a SetTime made before Play decides where it begins;
    // it is only fitted to the new clip.
    voice->time = std::clamp(voice->time, 0.0, LengthOf(voice->clip));
    voice->started = false;
    voice->playing = voice->clip != nullptr && LengthOf(voice->clip) > 0.0;
    // A start in the past becomes now, so the voice does not skip ahead to make up for it.
    voice->startAt = std::max(startDspTime, dspTime);
    if (voice->playing && voice->startAt <= dspTime)
        StartOnDevice(id, *voice);
}

int AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, const AudioVoiceSettings& settings)
{
    int id = CreateVoice();
    Voice& voice = voices[id];
    voice.settings = settings;
    voice.settings.loop = false;
    voice.oneShot = true;
    Play(id, std::move(clip), dspTime);
    // A null or empty clip never starts, so its voice is removed at once. The 0 returned cannot be
    // a real id, since ids begin at 1.
    if (!voice.playing)
    {
        voices.erase(id);
        return 0;
    }
    return id;
}

void AudioMixer::Stop(int id)
{
    if (Voice* voice = Find(id))
        Finish(id, *voice);
}

void AudioMixer::SetClip(int id, std::shared_ptr<const AudioClip> clip)
{
    if (Voice* voice = Find(id))
    {
        Finish(id, *voice);
        voice->clip = std::move(clip);
    }
}

bool AudioMixer::IsPlaying(int id) const
{
    const Voice* voice = Find(id);
    return voice && voice->playing;
}

float AudioMixer::GetTime(int id) const
{
    const Voice* voice = Find(id);
    return voice ? static_cast<float>(voice->time) : 0.0f;
}

void AudioMixer::SetTime(int id, float time)
{
    Voice* voice = Find(id);
    if (!voice)
        return;
    // Past the end would stop the clip at once, which no caller seeking means to ask for.
    voice->time = std::clamp(static_cast<double>(time), 0.0, LengthOf(voice->clip));
    if (voice->started)
        device->Seek(id, static_cast<float>(voice->time));
}

const std::shared_ptr<const AudioClip>& AudioMixer::GetClip(int id) const
{
    const Voice* voice = Find(id);
    return voice ? voice->clip : NoClip;
}

void AudioMixer::Configure(int id, const AudioVoiceSettings& settings)
{
    Voice* voice = Find(id);
    if (!voice)
        return;
    voice->settings = settings;
    if (voice->started)
        device->Apply(id, settings);
}

const AudioVoiceSettings& AudioMixer::GetSettings(int id) const
{
    const Voice* voice = Find(id);
    return voice ? voice->settings : DefaultSettings;
}

void AudioMixer::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up)
{
    device->SetListener(position, forward, up);
}

void AudioMixer::Advance(float unscaledDelta)
{
    // Written as a negation so that NaN is turned away along with zero and negative deltas.
    if (!(unscaledDelta > 0.0f))
        return;
    double from = dspTime;
    dspTime += unscaledDelta;
    // Collected first and erased after the loop, because erasing the current entry would
    // invalidate the iterator the loop stands on.
    std::vector<int> finishedOneShots;
    for (auto& [id, voice] : voices)
    {
        if (!voice.playing)
            continue;
        AdvanceVoice(id, voice, from, dspTime);
        if (voice.oneShot && !voice.playing)
            finishedOneShots.push_back(id);
    }
    for (int id : finishedOneShots)
        voices.erase(id);
}

AudioMixer::Voice* AudioMixer::Find(int id)
{
    auto found = voices.find(id);
    return found == voices.end() ? nullptr : &found->second;
}

const AudioMixer::Voice* AudioMixer::Find(int id) const
{
    auto found = voices.find(id);
    return found == voices.end() ? nullptr : &found->second;
}

void AudioMixer::StartOnDevice(int id, Voice& voice)
{
    voice.started = true;
    device->Start(id, voice.clip, static_cast<float>(voice.time), voice.settings);
}

// Marks the voice stopped and rewinds it, but keeps its clip and settings. The device hears of it
// only if it had been given the voice.
void AudioMixer::Finish(int id, Voice& voice)
{
    if (voice.started)
        device->Stop(id);
    voice.started = false;
    voice.playing = false;
    voice.time = 0.0;
}

// Moves one voice through the clock span from..to. With a span of 1.0 to 1.1, a start at 1.04 and
// pitch 2, the voice runs for 0.06 s and its time grows by 0.12.
void AudioMixer::AdvanceVoice(int id, Voice& voice, double from, double to)
{
    // A scheduled voice only runs for the part of the frame after its start.
    double runFrom = std::max(from, voice.startAt);
    if (to < voice.startAt)
        return;
    // Comes before the time is moved on, so the device begins at the voice's starting point.
    if (!voice.started)
        StartOnDevice(id, voice);
    // A negative pitch counts as 0, which holds the time still instead of running it backwards.
    double pitch = std::max(0.0f, voice.settings.pitch);
    voice.time += (to - runFrom) * pitch;
    double length = LengthOf(voice.clip);
    if (voice.time < length)
        return;
    // The remainder copes with a step longer than the clip: time 4.5 in a 2 s clip gives 0.5. The
    // length cannot be 0 here, as Play does not set such a clip playing.
    if (voice.settings.loop)
        voice.time = std::fmod(voice.time, length);
    else
        Finish(id, voice);
}
