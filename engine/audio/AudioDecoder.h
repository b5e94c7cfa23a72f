#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Samples decoded from a sound file, before they become an AudioClip.
struct DecodedAudio
{
    std::vector<int16_t> samples; // interleaved frames
    int channels = 0;
    int frequency = 0;
};

// The file formats clips come in. Each decoder logs why it refused a file (the name is only for the
// message) and gives nothing; a file cut short keeps the samples that are there, with a warning.
class AudioDecoder
{
public:
    static bool IsWav(std::span<const uint8_t> bytes);
    static bool IsOgg(std::span<const uint8_t> bytes);
    static std::optional<DecodedAudio> DecodeWav(const std::string& name, std::span<const uint8_t> bytes);
    static std::optional<DecodedAudio> DecodeOgg(const std::string& name, std::span<const uint8_t> bytes);
};
