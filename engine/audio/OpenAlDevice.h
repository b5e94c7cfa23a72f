#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <unordered_map>

struct ALCdevice_struct; // OpenAL's own names behind ALCdevice and ALCcontext
struct ALCcontext_struct;

// Sound through OpenAL Soft. One AL source per playing voice, one AL buffer per clip, uploaded on
// first play and kept while the clip lives.
class OpenAlDevice : public AudioDevice
{
public:
    // Null when no output device opens (no sound card, no server), which is normal on CI.
    static std::unique_ptr<OpenAlDevice> TryOpen();
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string GetName() const override;
    bool IsSilent() const override { return false; }
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, float offset,
               const AudioVoiceSettings& settings) override;
    void Apply(int voice, const AudioVoiceSettings& settings) override;
    void Seek(int voice, float offset) override;
    void Stop(int voice) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

private:
    struct Buffer
    {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    struct Source
    {
        unsigned id = 0;
        uint64_t clipSerial = 0;
        bool paused = false; // held by pitch 0, which OpenAL itself refuses
    };

    OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    bool perSourceDistanceModel;
    std::unordered_map<uint64_t, Buffer> buffers; // by clip serial
    std::unordered_map<int, Source> sources;      // by voice
};
