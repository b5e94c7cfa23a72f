#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// WAV files built in memory for the audio tests: every header field can be bent to make a broken file.
namespace WavTestBytes
{
inline void PutU16(std::vector<uint8_t>& bytes, unsigned value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

inline void PutU32(std::vector<uint8_t>& bytes, unsigned value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

inline void PutTag(std::vector<uint8_t>& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavLayout
{
    unsigned format = 1;
    unsigned channels = 1;
    unsigned frequency = 8000;
    unsigned bits = 16;
    std::vector<uint8_t> data = {};
    bool extensible = false;
    bool oddChunkFirst = false; // an odd-sized chunk ahead of the format, padded as the format demands
    bool withFormat = true;
    bool withData = true;
    unsigned declaredDataExtra = 0; // claims more data than the file holds
};

inline std::vector<uint8_t> MakeWav(const WavLayout& layout)
{
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    PutU32(bytes, 0); // the RIFF size is not trusted by the reader, so it is left 0 here
    PutTag(bytes, "WAVE");
    if (layout.oddChunkFirst)
    {
        PutTag(bytes, "LIST");
        PutU32(bytes, 3);
        bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    }
    if (layout.withFormat)
    {
        PutTag(bytes, "fmt ");
        PutU32(bytes, layout.extensible ? 40 : 16);
        PutU16(bytes, layout.extensible ? 0xFFFE : layout.format);
        PutU16(bytes, layout.channels);
        PutU32(bytes, layout.frequency);
        PutU32(bytes, layout.frequency * layout.channels * layout.bits / 8);
        PutU16(bytes, layout.channels * layout.bits / 8);
        PutU16(bytes, layout.bits);
        if (layout.extensible)
        {
            PutU16(bytes, 22);
            PutU16(bytes, layout.bits);
            PutU32(bytes, 0);
            PutU16(bytes, layout.format); // the sub-format GUID starts with the format code
            bytes.insert(bytes.end(), 14, 0);
        }
    }
    if (layout.withData)
    {
        PutTag(bytes, "data");
        PutU32(bytes, static_cast<unsigned>(layout.data.size()) + layout.declaredDataExtra);
        bytes.insert(bytes.end(), layout.data.begin(), layout.data.end());
    }
    return bytes;
}

inline std::vector<uint8_t> Samples16(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values)
        PutU16(bytes, static_cast<unsigned>(value) & 0xFFFF);
    return bytes;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace WavTestBytes
