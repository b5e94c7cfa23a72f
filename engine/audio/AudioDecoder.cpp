/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples. DecodeWav walks the
 * RIFF chunks itself, checks the format and only then converts the data, while DecodeOgg leaves
 * the work to stb_vorbis and copies its output. Both log an error and return nothing when they
 * refuse a file. The small readers at the top do no bounds checks, so their callers must have
 * checked the length first.
 */
#include "engine/audio/AudioDecoder.h"

#include "engine/core/Log.h"

// The whole decoder is compiled here and only here; its header carries the implementation.
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr size_t RiffHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t FormatChunkMinSize = 16;
constexpr size_t ExtensibleSubFormatOffset = 24; // inside the format chunk
constexpr int MaxChannels = 2;                   // what OpenAL's plain formats can play

// Put together byte by byte, low byte first, so the result depends on neither the host's byte
// order nor alignment. Both at and at + 1 must lie inside bytes.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at)
{
    // The high half is widened before the shift, because shifting it as an int could overflow into
    // the sign bit.
    return static_cast<uint32_t>(ReadU16(bytes, at)) | static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

// Input too short to hold the tag counts as no match, so this can be called on an empty span.
bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag)
{
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct WavFormat
{
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// The chunk must hold at least FormatChunkMinSize bytes, which DecodeWav checks before calling.
WavFormat ReadFormat(std::span<const uint8_t> chunk)
{
    WavFormat format;
    format.code = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    // A rate of 2^31 or more turns negative here and is then refused by the frequency > 0 check.
    format.frequency = static_cast<int>(ReadU32(chunk, 4));
    format.bits = ReadU16(chunk, 14);
    // An extensible header names its real format in the first two bytes of its sub-format GUID.
    if (format.code == FormatExtensible && chunk.size() >= ExtensibleSubFormatOffset + 2)
        format.code = ReadU16(chunk, ExtensibleSubFormatOffset);
    return format;
}

// Any depth other than 8 is read as 16 bits, so unsupported depths must be refused beforehand. An
// odd last byte of 16-bit data is left out.
std::vector<int16_t> ConvertPcm(std::span<const uint8_t> data, int bits)
{
    std::vector<int16_t> samples;
    if (bits == 8)
    {
        samples.reserve(data.size());
        for (uint8_t value : data) // 8-bit WAV samples are unsigned around 128
            samples.push_back(static_cast<int16_t>((value - 128) * 256));
    }
    else
    {
        samples.reserve(data.size() / 2);
        for (size_t at = 0; at + 1 < data.size(); at += 2)
            samples.push_back(static_cast<int16_t>(ReadU16(data, at)));
    }
    return samples;
}
} // namespace

bool AudioDecoder::IsWav(std::span<const uint8_t> bytes)
{
    return HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE");
}

bool AudioDecoder::IsOgg(std::span<const uint8_t> bytes)
{
    return HasTag(bytes, 0, "OggS");
}

std::optional<DecodedAudio> AudioDecoder::DecodeWav(const std::string& name, std::span<const uint8_t> bytes)
{
    if (!IsWav(bytes))
    {
        Log::Error("AudioDecoder: '", name, "' is not a WAV file (no RIFF/WAVE header), no clip made");
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::span<const uint8_t> data;
    bool foundData = false;
    size_t at = RiffHeaderSize;
    // The condition guarantees a whole chunk header, so start cannot pass the end and the
    // subtraction below cannot wrap. The walk ends at the first data chunk, so the format chunk
    // has to come before it.
    while (at + ChunkHeaderSize <= bytes.size() && !foundData)
    {
        size_t declared = ReadU32(bytes, at + 4);
        size_t start = at + ChunkHeaderSize;
        // The declared size comes from the file and may exceed what is there; the smaller value
        // keeps the span inside bytes.
        size_t size = std::min(declared, bytes.size() - start);
        std::span<const uint8_t> chunk = bytes.subspan(start, size);
        if (HasTag(bytes, at, "fmt ") && size >= FormatChunkMinSize)
            format = ReadFormat(chunk);
        else if (HasTag(bytes, at, "data"))
        {
            data = chunk;
            foundData = true;
            if (size < declared)
                Log::Warning("AudioDecoder: '", name, "' is cut short: its data chunk declares ", declared,
                             " bytes and holds ", size, ", keeping those");
        }
        // A 3-byte chunk whose content starts at 20 ends at 23, and the next header is at 24.
        at = start + size + (size & 1); // chunks are padded to an even length
    }
    if (!format || !foundData)
    {
        Log::Error("AudioDecoder: '", name, "' has no ", format ? "data" : "format", " chunk, no clip made");
        return std::nullopt;
    }
    // Checked before the conversion, and it also guarantees the non-zero channel count that the
    // remainder below divides by.
    bool supported = format->code == FormatPcm && (format->bits == 8 || format->bits == 16) &&
                     format->channels >= 1 && format->channels <= MaxChannels && format->frequency > 0;
    if (!supported)
    {
        Log::Error("AudioDecoder: '", name, "' uses format ", format->code, " with ", format->bits, " bits, ",
                   format->channels, " channels at ", format->frequency,
                   " Hz; only 8 or 16-bit PCM, mono or stereo, is read; no clip made");
        return std::nullopt;
    }
    DecodedAudio decoded{ConvertPcm(data, format->bits), format->channels, format->frequency};
    // Drops an incomplete last frame: 3 stereo samples become 2.
    decoded.samples.resize(decoded.samples.size() - decoded.samples.size() % decoded.channels);
    return decoded;
}

std::optional<DecodedAudio> AudioDecoder::DecodeOgg(const std::string& name, std::span<const uint8_t> bytes)
{
    int channels = 0;
    int frequency = 0;
    short* output = nullptr;
    // Gives the number of frames per channel, or a negative value on failure. The output buffer is
    // allocated by the library and must be freed here on every path.
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency,
                                          &output);
    if (frames < 0 || !output)
    {
        Log::Error("AudioDecoder: '", name, "' is not a readable Ogg Vorbis file, no clip made");
        std::free(output);
        return std::nullopt;
    }
    // Copied into a vector so that the library's buffer can be freed at once, which leaves the
    // channel check below nothing to release. The count is widened before multiplying to avoid int
    // overflow.
    DecodedAudio decoded{std::vector<int16_t>(output, output + static_cast<size_t>(frames) * channels),
                         channels, frequency};
    std::free(output);
    if (channels < 1 || channels > MaxChannels)
    {
        Log::Error("AudioDecoder: '", name, "' has ", channels,
                   " channels; only mono or stereo is played, no clip made");
        return std::nullopt;
    }
    return decoded;
}
