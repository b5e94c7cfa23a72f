/*
 * Plays the voices through one OpenAL context. TryOpen yields a device only once that context is
 * current, since the constructor and the other AL calls need it. Start builds a fresh source for a
 * voice, attaches the clip's shared buffer and hands over to Apply, which also serves later
 * changes of settings. Sources are keyed by voice and buffers by clip serial; the serial stored in
 * each source links the two maps and tells when a buffer may go.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
// OpenAL's frame is right-handed with -Z forward; ours is left-handed with +Z forward.
void ToAl(const Vector3& v, float out[3])
{
    // Negating one axis turns a left-handed frame into a right-handed one: (1, 2, 3) becomes (1,
    // 2, -3). Directions need the same flip as positions.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library under it each write their complaints straight to the terminal
// when no sound card answers; the audio system says it once itself. OpenAL's log level is read when
// it opens a device, ALSA's handler is process-wide: both are set before the first open.
void QuietenTheBackends()
{
    setenv("ALSOFT_LOGLEVEL", "0", 0); // a player's own setting stays
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL); // kept: OpenAL shares it
    if (!alsa)
        return;
    // The handler is looked up at run time, so the program needs no link to ALSA and simply goes
    // on where the library or the symbol is absent.
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
}

// The samples are 16-bit in both formats. OpenAL by default places only mono buffers in space, so
// a stereo clip is not attenuated by distance.
ALenum FormatOf(const AudioClip& clip)
{
    return clip.GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}
} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::TryOpen()
{
    QuietenTheBackends();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context))
    {
        Log::Warning("OpenAlDevice: the output device opened but no context could be made current");
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context)
    : device(device), context(context),
      perSourceDistanceModel(alIsExtensionPresent("AL_EXT_source_distance_model"))
{
    // With the extension each source carries its own distance model. Without it the context-wide
    // inverse model below applies to all of them, and a Linear rolloff has no effect.
    if (perSourceDistanceModel)
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlDevice::~OpenAlDevice()
{
    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, a
    // context should not be current when it is destroyed, and a device closes only after its
    // contexts are gone.
    for (auto& [voice, source] : sources)
    {
        alSourceStop(source.id);
        alDeleteSources(1, &source.id);
    }
    for (auto& [serial, buffer] : buffers)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

std::string OpenAlDevice::GetName() const
{
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "OpenAL";
}

void OpenAlDevice::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offset,
                         const AudioVoiceSettings& settings)
{
    if (!clip)
        return;
    // The voice's old source goes before the sweep, so that it no longer counts as a user of its
    // buffer.
    Stop(voice);
    ReleaseUnusedBuffers();
    Source source;
    alGenSources(1, &source.id);
    source.clipSerial = clip->GetSerial();
    alSourcei(source.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Apply finds the source by voice, so it must be in the map first.
    sources[voice] = source;
    Apply(voice, settings);
    alSourcef(source.id, AL_SEC_OFFSET, offset);
    // A new source starts with paused false. At pitch 1 Apply leaves it unplayed and it is started
    // here; at pitch 0 Apply marks it paused, and a later Apply with a positive pitch starts it
    // from the offset.
    if (!sources[voice].paused)
        alSourcePlay(source.id);
}

void OpenAlDevice::Apply(int voice, const AudioVoiceSettings& settings)
{
    auto found = sources.find(voice);
    if (found == sources.end())
        return;
    Source& source = found->second;
    alSourcef(source.id, AL_GAIN, settings.volume);
    alSourcei(source.id, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A sound that is not spatial sits at the origin relative to the listener, so neither distance
    // nor direction changes it.
    alSourcei(source.id, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    float position[3] = {0.0f, 0.0f, 0.0f};
    if (settings.spatial)
        ToAl(settings.position, position);
    alSourcefv(source.id, AL_POSITION, position);
    alSourcef(source.id, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(source.id, AL_MAX_DISTANCE, settings.maxDistance);
    if (perSourceDistanceModel)
        alSourcei(source.id, AL_DISTANCE_MODEL,
                  settings.rolloff == AudioRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                           : AL_INVERSE_DISTANCE_CLAMPED);
    // Written as a negation so that a negative or NaN pitch holds the voice as well as 0.
    bool hold = !(settings.pitch > 0.0f);
    if (!hold)
        alSourcef(source.id, AL_PITCH, settings.pitch);
    // Acts only when the hold changes, because alSourcePlay on a source that is already playing
    // would start it again from the beginning.
    if (hold && !source.paused)
        alSourcePause(source.id);
    else if (!hold && source.paused)
        alSourcePlay(source.id);
    source.paused = hold;
}

void OpenAlDevice::Seek(int voice, float offset)
{
    auto found = sources.find(voice);
    if (found != sources.end())
        alSourcef(found->second.id, AL_SEC_OFFSET, offset);
}

void OpenAlDevice::Stop(int voice)
{
    auto found = sources.find(voice);
    if (found == sources.end())
        return;
    alSourceStop(found->second.id);
    alDeleteSources(1, &found->second.id);
    sources.erase(found);
}

void OpenAlDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up)
{
    float at[3];
    ToAl(position, at);
    // OpenAL takes the orientation as six floats, forward first and then up.
    float orientation[6];
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, at);
    alListenerfv(AL_ORIENTATION, orientation);
}

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip)
{
    // A missing entry is created here with id 0, a name OpenAL never generates, so 0 means not yet
    // uploaded.
    Buffer& buffer = buffers[clip->GetSerial()];
    if (buffer.id == 0)
    {
        alGenBuffers(1, &buffer.id);
        const std::vector<int16_t>& samples = clip->GetSamples();
        // The size is in bytes: 1000 samples are passed as 2000.
        alBufferData(buffer.id, FormatOf(*clip), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->GetFrequency());
        // Held weakly, so the buffer cache does not keep a clip alive.
        buffer.clip = clip;
    }
    return buffer.id;
}

// Called from Start alone, so the buffer of a dead clip can stay until the next sound starts. Both
// conditions are needed: a source may still be using the buffer after the last owner of its clip
// has let go.
void OpenAlDevice::ReleaseUnusedBuffers()
{
    for (auto it = buffers.begin(); it != buffers.end();)
    {
        bool inUse = false;
        for (const auto& [voice, source] : sources)
            inUse = inUse || source.clipSerial == it->first;
        if (it->second.clip.expired() && !inUse)
        {
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        }
        else
            ++it;
    }
}
