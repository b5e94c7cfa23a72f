/*
 * Feeds hand-built WAV and Ogg bytes to AudioClip and checks the samples, format and log messages
 * that result. Two tables drive most of it: layouts that must decode, and byte strings that must
 * be refused with a stated reason. The remaining tests cover the length calculation and loading
 * from disk. A LogCapture is opened before each decode, so its messages can be checked afterwards.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavTestBytes.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
using namespace WavTestBytes;

struct WavCase
{
    const char* name;
    WavLayout layout;
    int channels;
    std::vector<int16_t> samples;
    bool warns;
};

// Two rows need arithmetic. For 8 bits, (0 - 128) * 256 is -32768 and (255 - 128) * 256 is 32512.
// In the cut file, three stereo samples make one whole frame, so 3 is dropped, and the 100 extra
// declared bytes bring the warning.
const WavCase ReadableCases[] = {
    {"Mono16", {.data = Samples16({0, 1000, -1000, 32767})}, 1, {0, 1000, -1000, 32767}, false},
    {"Stereo16", {.channels = 2, .data = Samples16({1, -1, 2, -2})}, 2, {1, -1, 2, -2}, false},
    // 8-bit samples are unsigned: 128 is silence, 0 the lowest value.
    {"Mono8Unsigned", {.bits = 8, .data = {128, 0, 255}}, 1, {0, -32768, 32512}, false},
    {"Extensible16", {.data = Samples16({7, 8}), .extensible = true}, 1, {7, 8}, false},
    {"PaddedChunkBeforeFormat", {.data = Samples16({5}), .oddChunkFirst = true}, 1, {5}, false},
    // A stereo file cut inside a frame keeps only whole frames.
    {"CutShortKeepsWholeFrames",
     {.channels = 2, .data = Samples16({1, 2, 3}), .declaredDataExtra = 100},
     2,
     {1, 2},
     true},
};

class WavReading : public testing::TestWithParam<WavCase>
{
};

TEST_P(WavReading, DecodesSamplesAndFormat)
{
    LogCapture log;
    std::vector<uint8_t> bytes = MakeWav(GetParam().layout);

    auto clip = AudioClip::FromBytes("Beep", bytes);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetChannels(), GetParam().channels);
    // No row sets a frequency, so this is the one MakeWav writes by default.
    EXPECT_EQ(clip->GetFrequency(), 8000);
    EXPECT_EQ(clip->GetSamples(), GetParam().samples);
    // Compares yes with yes, so a row without a warning also fails if one is logged.
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, GetParam().warns);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, WavReading, testing::ValuesIn(ReadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason; // a fragment of the logged error
};

// The rows follow the decoder's checks in turn: header, missing chunks, then unsupported formats.
// The last one starts with OggS, so it goes to the Ogg decoder and fails there.
const RefusedCase RefusedCases[] = {
    {"Empty", {}, "not a WAV"},
    {"NoWaveTag", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV"},
    {"NoFormatChunk", MakeWav({.data = Samples16({1}), .withFormat = false}), "no format chunk"},
    {"NoDataChunk", MakeWav({.withData = false}), "no data chunk"},
    {"FloatSamples", MakeWav({.format = 3, .bits = 32, .data = Samples16({0, 0})}), "format 3"},
    {"TwentyFourBit", MakeWav({.bits = 24, .data = {0, 0, 0}}), "24 bits"},
    {"SixChannels", MakeWav({.channels = 6, .data = Samples16({0, 0, 0, 0, 0, 0})}), "6 channels"},
    {"ZeroFrequency", MakeWav({.frequency = 0, .data = Samples16({0})}), "0 Hz"},
    {"CorruptOgg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3}, "Ogg Vorbis"},
};

class RefusedFiles : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedFiles, LogTheReasonAndGiveNoClip)
{
    LogCapture log;

    auto clip = AudioClip::FromBytes("Broken", GetParam().bytes);

    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Broken'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason)) << log.Entries().at(0).text;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFiles, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipTest, LengthIsFramesOverFrequencyWhateverTheChannels)
{
    // 22050 samples in one channel and 44100 in two are both 22050 frames, which at 44100 a second
    // last 0.5 s.
    AudioClip mono("Mono", std::vector<int16_t>(22050), 1, 44100);
    AudioClip stereo("Stereo", std::vector<int16_t>(44100), 2, 44100);

    EXPECT_FLOAT_EQ(mono.GetLength(), 0.5f);
    EXPECT_FLOAT_EQ(stereo.GetLength(), 0.5f);
}

TEST(AudioClipTest, LoadNamesTheClipAfterItsFileAndReportsAMissingOne)
{
    std::string folder = testing::TempDir() + "herocity-clips-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    // The second dot shows that only the last extension is removed from the name.
    std::string path = folder + "/Explosion.big.wav";
    std::vector<uint8_t> bytes = MakeWav({.data = Samples16({1, 2})});
    ASSERT_TRUE(WriteFile(path, bytes));
    LogCapture log;

    auto clip = AudioClip::Load(path);
    auto missing = AudioClip::Load(testing::TempDir() + "NoSuchClip.wav");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "Explosion.big");
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchClip.wav"));
    std::filesystem::remove_all(folder);
}
} // namespace
