/*
 * Turns each call into an AudioCall appended in order of arrival, with the fields that do not
 * apply left empty or zero. The list grows until ClearCalls.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"

void SilentAudioDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                              const AudioVoiceSettings& settings)
{
    // A null clip is still recorded, under an empty name.
    calls.push_back(
        {AudioCall::Kind::Start, voice, clip ? clip->GetName() : std::string(), offset, settings, {}});
}

void SilentAudioDevice::Apply(int voice, const AudioVoiceSettings& settings)
{
    calls.push_back({AudioCall::Kind::Apply, voice, {}, 0.0f, settings, {}});
}

void SilentAudioDevice::Seek(int voice, float offset)
{
    calls.push_back({AudioCall::Kind::Seek, voice, {}, offset, {}, {}});
}

void SilentAudioDevice::Stop(int voice)
{
    calls.push_back({AudioCall::Kind::Stop, voice, {}, 0.0f, {}, {}});
}

void SilentAudioDevice::SetListener(const Vector3& position, const Vector3&, const Vector3&)
{
    // Only the position is kept; forward and up are dropped.
    calls.push_back({AudioCall::Kind::Listener, 0, {}, 0.0f, {}, position});
}
