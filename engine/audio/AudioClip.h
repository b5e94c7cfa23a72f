#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A sound held in memory as 16-bit PCM, frames interleaved when stereo. Clips are shared: a source,
// a pool of one-shot objects and the device's buffer cache may all hold the same one.
class AudioClip
{
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    // Reads a WAV (PCM 8 or 16 bit, mono or stereo) or Ogg Vorbis file, told apart by content.
    // A missing or corrupt file logs an error naming it and gives null.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::span<const uint8_t> bytes);

    const std::string& GetName() const { return name; }
    float GetLength() const; // seconds
    int GetChannels() const { return channels; }
    int GetFrequency() const { return frequency; } // frames a second
    int GetFrameCount() const;
    const std::vector<int16_t>& GetSamples() const { return samples; }
    uint64_t GetSerial() const { return serial; } // unique for the run, even after a clip is freed

private:
    std::string name;
    std::vector<int16_t> samples;
    int channels;
    int frequency;
    uint64_t serial;
};
