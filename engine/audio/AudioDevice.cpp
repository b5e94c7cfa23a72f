/*
 * Tries OpenAL first and falls back to the silent device, so the caller gets a device rather than
 * null, and logs the outcome.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

std::unique_ptr<AudioDevice> AudioDevice::Open()
{
    if (std::unique_ptr<OpenAlDevice> device = OpenAlDevice::TryOpen())
    {
        Log::Info("Audio: playing through '", device->GetName(), "'");
        return device;
    }
    Log::Info("Audio: no output device opened, sound runs on the silent device");
    return std::make_unique<SilentAudioDevice>();
}
