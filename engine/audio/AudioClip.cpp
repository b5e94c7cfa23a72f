/*
 * Builds clips from a file or from bytes in memory. Load reads the whole file and passes it to
 * FromBytes, which picks a decoder by the leading tag and moves the decoded samples into a new
 * clip; a failure in either gives null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

#include <atomic>
#include <fstream>
#include <iterator>

namespace
{
// Atomic, so clips made on different threads still get different serials.
std::atomic<uint64_t> nextSerial{1};
}

// Channels and frequency are raised to at least 1 because the length and frame count divide by
// them.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name(std::move(name)), samples(std::move(samples)), channels(channels < 1 ? 1 : channels),
      frequency(frequency < 1 ? 1 : frequency), serial(nextSerial++)
{
}

float AudioClip::GetLength() const
{
    return static_cast<float>(static_cast<double>(GetFrameCount()) / frequency);
}

int AudioClip::GetFrameCount() const
{
    // Whole frames only: 5 stereo samples count as 2.
    return static_cast<int>(samples.size() / static_cast<size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Log::Error("AudioClip: cannot open '", path, "', no clip loaded");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The clip is named like its file without folder or extension, as content refers to it.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    // Cuts at the last dot only, so "Explosion.big.wav" gives "Explosion.big"; a name without a
    // dot stays whole.
    name = name.substr(0, name.find_last_of('.'));
    return FromBytes(name, bytes);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes)
{
    std::optional<DecodedAudio> decoded;
    if (AudioDecoder::IsOgg(bytes))
        decoded = AudioDecoder::DecodeOgg(name, bytes);
    else
        decoded = AudioDecoder::DecodeWav(name, bytes);
    if (!decoded)
        return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), std::move(decoded->samples), decoded->channels,
                                             decoded->frequency);
}
