// Makes every sound the game plays and writes them into assets/audio as mono 16-bit WAV at 22,050 Hz:
//   SoundSynth [folder]
// Each sound comes from a fixed seed, so a run writes the same bytes every time and a test can compare
// them with the committed files. One-shots are short shapes (decaying noise, clicks, sweeps, tones);
// music and radio are chiptune loops, ambient beds are noise and hum loops that meet their own start.
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int Rate = 22050;
constexpr float Pi = 3.14159265f;

using Samples = std::vector<float>;

int FramesOf(float seconds)
{
    return static_cast<int>(seconds * Rate);
}

float Time(int frame)
{
    return static_cast<float>(frame) / Rate;
}

float Square(float phase)
{
    return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
}

float Triangle(float phase)
{
    float f = phase - std::floor(phase);
    return 4.0f * std::fabs(f - 0.5f) - 1.0f;
}

// Noise through a one-pole low-pass: the smaller the cut, the darker the rumble.
Samples Noise(int frames, float cut, Random& random)
{
    Samples out(frames);
    float low = 0.0f;
    for (float& sample : out)
    {
        low += cut * (random.Range(-1.0f, 1.0f) - low);
        sample = low;
    }
    return out;
}

void Normalise(Samples& samples, float peak)
{
    float highest = 0.0f;
    for (float sample : samples)
        highest = std::max(highest, std::fabs(sample));
    if (highest > 0.0f)
        for (float& sample : samples)
            sample *= peak / highest;
}

// A tone whose frequency moves from one value to another, with an exponential decay.
Samples Sweep(float seconds, float from, float to, float decay, bool square)
{
    Samples out(FramesOf(seconds));
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        phase += (from + (to - from) * t / seconds) / Rate;
        float wave = square ? Square(phase) * 0.5f : std::sin(2.0f * Pi * phase);
        out[i] = wave * std::exp(-decay * t);
    }
    return out;
}

// Filtered noise that dies away: explosions and impacts.
Samples Burst(float seconds, float cut, float decay, std::uint32_t seed)
{
    Random random(seed);
    Samples out = Noise(FramesOf(seconds), cut, random);
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
        out[i] *= std::exp(-decay * Time(i));
    Normalise(out, 0.9f);
    return out;
}

// A low thump with a click of noise on top: landings, hits and kicks, from soft to hard.
Samples Thump(float seconds, float pitch, float click, std::uint32_t seed)
{
    Samples out = Sweep(seconds, pitch * 1.8f, pitch, 12.0f / seconds, false);
    Samples noise = Burst(seconds, 0.6f, 60.0f, seed);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += click * noise[i];
    Normalise(out, 0.9f);
    return out;
}

Samples Horn()
{
    Samples out(FramesOf(0.7f));
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        float envelope = std::min(1.0f, t * 60.0f) * std::min(1.0f, (0.7f - t) * 30.0f);
        out[i] = 0.3f * envelope * (Square(t * 392.0f) + Square(t * 494.0f));
    }
    return out;
}

// Notes one after another, each a decaying square: the achievement's rising arpeggio and chimes.
Samples Arpeggio(const std::vector<float>& notes, float noteSeconds)
{
    Samples out;
    for (float note : notes)
    {
        Samples tone = Sweep(noteSeconds, note, note, 6.0f, true);
        out.insert(out.end(), tone.begin(), tone.end());
    }
    Samples tail = Sweep(noteSeconds * 2.0f, notes.back(), notes.back(), 4.0f, true);
    out.insert(out.end(), tail.begin(), tail.end());
    Normalise(out, 0.7f);
    return out;
}

// Several inharmonic partials ringing down together: the clank of metal.
Samples Clank(std::uint32_t seed)
{
    Samples out(FramesOf(0.6f));
    const float partials[] = {180.0f, 463.0f, 771.0f, 1290.0f};
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        for (int p = 0; p < 4; ++p)
            out[i] += std::sin(2.0f * Pi * partials[p] * t) * std::exp(-(5.0f + 3.0f * p) * t);
    }
    Samples noise = Burst(0.6f, 0.8f, 40.0f, seed);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.5f * noise[i];
    Normalise(out, 0.85f);
    return out;
}

// A rising sweep with a fast wobble: the whirr of parts sliding into another shape.
Samples Transformation()
{
    Samples out(FramesOf(1.0f));
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        phase += (150.0f + 600.0f * t) / Rate;
        float wobble = 0.6f + 0.4f * std::sin(2.0f * Pi * 18.0f * t);
        out[i] = 0.35f * Square(phase) * wobble * std::min(1.0f, (1.0f - t) * 8.0f);
    }
    return out;
}

float NoteFrequency(int semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

struct Tune
{
    std::uint32_t seed;
    float tempo; // beats a minute; a bar is four beats of four steps
    int root;    // semitones from A4
    int bars;    // the loop's length; the melody repeats every four bars
    float lead;  // the lead's duty: 0.5 a plain square, lower a thinner one
    bool drums;
};

// A chiptune loop: a square lead walking a pentatonic scale, a triangle bass on the root and fifth,
// noise hats. Whole bars, so the end meets the start.
Samples Chiptune(const Tune& tune)
{
    Random random(tune.seed);
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const int stepsPerPhrase = 64;
    std::vector<int> melody(stepsPerPhrase);
    int degree = 3;
    for (int& note : melody)
    {
        degree = std::clamp(degree + random.Range(-2, 3), 0, 7);
        note = random.Value() < 0.2f ? -1 : scale[degree]; // a rest now and then
    }
    const int progression[] = {0, 5, 3, 7}; // the bass's root per bar
    float stepSeconds = 60.0f / tune.tempo / 4.0f;
    int stepFrames = FramesOf(stepSeconds);
    int steps = tune.bars * 16;
    Samples out(static_cast<std::size_t>(steps) * stepFrames);
    Random hats(tune.seed + 1);
    for (int step = 0; step < steps; ++step)
    {
        int note = melody[step % stepsPerPhrase];
        int bass = progression[(step / 16) % 4] + (step % 8 < 4 ? 0 : 7);
        for (int f = 0; f < stepFrames; ++f)
        {
            float t = static_cast<float>(f) / Rate;
            float global = static_cast<float>(step * stepFrames + f) / Rate;
            float sample = 0.0f;
            if (note >= 0)
            {
                float phase = global * NoteFrequency(tune.root + note);
                float duty = phase - std::floor(phase) < tune.lead ? 1.0f : -1.0f;
                sample += 0.22f * duty * std::exp(-3.0f * t / stepSeconds);
            }
            sample += 0.3f * Triangle(global * NoteFrequency(tune.root + bass - 24));
            if (tune.drums && step % 2 == 0)
                sample += 0.12f * hats.Range(-1.0f, 1.0f) * std::exp(-40.0f * t);
            if (tune.drums && step % 8 == 0)
                sample += 0.4f * std::sin(2.0f * Pi * 60.0f * t) * std::exp(-12.0f * t);
            out[static_cast<std::size_t>(step) * stepFrames + f] = sample;
        }
    }
    Normalise(out, 0.8f);
    return out;
}

// Makes a bed loop without a seam: the part past the loop's end is laid over its start, fading across.
Samples Looped(Samples longer, int loopFrames)
{
    int overlap = static_cast<int>(longer.size()) - loopFrames;
    for (int i = 0; i < overlap; ++i)
    {
        float fade = static_cast<float>(i) / overlap;
        longer[i] = longer[i] * fade + longer[loopFrames + i] * (1.0f - fade);
    }
    longer.resize(loopFrames);
    return longer;
}

Samples Wind(std::uint32_t seed)
{
    const float seconds = 8.0f;
    Random random(seed);
    Samples out = Noise(FramesOf(seconds + 1.0f), 0.04f, random);
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
        out[i] *= 0.6f + 0.4f * std::sin(2.0f * Pi * Time(i) / seconds * 2.0f); // gusts, two a loop
    Normalise(out, 0.6f);
    return Looped(std::move(out), FramesOf(seconds));
}

// The rush of air past a flying hero: brighter noise than the city's wind, with one swell a loop.
Samples FlyWind(std::uint32_t seed)
{
    const float seconds = 2.0f;
    Random random(seed);
    Samples out = Noise(FramesOf(seconds + 0.5f), 0.12f, random);
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
        out[i] *= 0.7f + 0.3f * std::sin(2.0f * Pi * Time(i) / seconds);
    Normalise(out, 0.6f);
    return Looped(std::move(out), FramesOf(seconds));
}

// A tired heart: two low beats and a rest, looped while the hero is out of breath.
Samples Heartbeat()
{
    Samples out(FramesOf(0.9f));
    const float beats[] = {0.0f, 0.22f};
    for (float start : beats)
    {
        Samples beat = Thump(0.15f, 70.0f, 0.1f, 51);
        const int offset = FramesOf(start);
        for (std::size_t i = 0; i < beat.size(); ++i)
            out[offset + i] += beat[i];
    }
    Normalise(out, 0.8f);
    return out;
}

Samples Hum()
{
    Samples out(FramesOf(4.0f));
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        // Whole cycles in four seconds for every partial, so the loop closes on itself.
        out[i] = 0.5f * std::sin(2.0f * Pi * 55.0f * t) + 0.25f * std::sin(2.0f * Pi * 110.0f * t) +
                 0.12f * std::sin(2.0f * Pi * 165.25f * t) * (0.7f + 0.3f * std::sin(2.0f * Pi * 0.5f * t));
    }
    Normalise(out, 0.6f);
    return out;
}

// An engine's idle-to-revving drone: a pulse at the firing rate and its two harmonics, a whole number of
// cycles in the loop so that it closes on itself.
Samples Engine(float firing)
{
    const float seconds = 1.0f;
    Samples out(FramesOf(seconds));
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        out[i] = 0.25f * Square(firing * t) + 0.35f * std::sin(2.0f * Pi * 2.0f * firing * t) +
                 0.2f * Triangle(3.0f * firing * t);
    }
    Normalise(out, 0.5f);
    return out;
}

// A brake's squeal: a high whistle that wavers, looped while the car brakes.
Samples Squeal()
{
    const float seconds = 1.0f;
    Samples out(FramesOf(seconds));
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        float wobble = 0.5f * std::sin(2.0f * Pi * 6.0f * t);
        out[i] =
            std::sin(2.0f * Pi * (1800.0f * t + wobble)) * (0.8f + 0.2f * std::sin(2.0f * Pi * 3.0f * t));
    }
    Normalise(out, 0.35f);
    return out;
}

// A police siren's wail: one 1.2 s loop gliding up from the low tone to the high one and back. The
// glide's swing integrates to nothing over the loop and the mean pitch makes whole cycles, so the loop
// meets its own start without a click.
Samples Siren()
{
    const float seconds = 1.2f;
    const float low = 650.0f;
    const float high = 1000.0f;
    const float mean = 0.5f * (low + high);
    const float swing = 0.5f * (high - low);
    Samples out(FramesOf(seconds));
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
    {
        float t = Time(i);
        float phase = mean * t - swing * seconds / (2.0f * Pi) * std::sin(2.0f * Pi * t / seconds);
        out[i] = 0.7f * std::sin(2.0f * Pi * phase) + 0.3f * Triangle(2.0f * phase);
    }
    Normalise(out, 0.6f);
    return out;
}

void PutU16(std::vector<std::uint8_t>& bytes, unsigned value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& bytes, unsigned value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

bool WriteWav(const std::string& path, const Samples& samples)
{
    std::vector<std::uint8_t> bytes;
    unsigned dataSize = static_cast<unsigned>(samples.size() * 2);
    for (char c : std::string("RIFF"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    PutU32(bytes, 36 + dataSize);
    for (char c : std::string("WAVEfmt "))
        bytes.push_back(static_cast<std::uint8_t>(c));
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, 1); // mono
    PutU32(bytes, Rate);
    PutU32(bytes, Rate * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    for (char c : std::string("data"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    PutU32(bytes, dataSize);
    for (float sample : samples)
    {
        long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<unsigned>(value) & 0xFFFF);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

struct Sound
{
    const char* name;
    std::function<Samples()> make;
};

// Every clip the game's documents name. The point-sound kinds come first, in the kinds' order.
std::vector<Sound> Sounds()
{
    return {
        {"SfxExplosion", [] { return Burst(1.6f, 0.08f, 2.5f, 1); }},
        {"SfxHit", [] { return Thump(0.15f, 220.0f, 0.8f, 2); }},
        {"SfxCarHit", [] { return Thump(0.35f, 90.0f, 1.2f, 3); }},
        {"SfxCarHitHuman", [] { return Thump(0.25f, 140.0f, 0.5f, 4); }},
        {"SfxCarHitCar", [] { return Clank(5); }},
        {"SfxKlaxon", [] { return Horn(); }},
        {"SfxStrongCarHit", [] { return Burst(0.7f, 0.2f, 5.0f, 6); }},
        {"SfxKickHumen", [] { return Thump(0.2f, 160.0f, 1.0f, 7); }},
        {"SfxKickCar", [] { return Thump(0.3f, 100.0f, 1.5f, 8); }},
        {"SfxKickObj", [] { return Thump(0.2f, 260.0f, 1.4f, 9); }},
        {"SfxNormalLanding", [] { return Thump(0.3f, 70.0f, 0.4f, 10); }},
        {"SfxHardLanding", [] { return Thump(0.6f, 50.0f, 1.0f, 11); }},
        {"SfxRopeShoot", [] { return Sweep(0.35f, 300.0f, 1500.0f, 6.0f, false); }},
        {"SfxMech", [] { return Clank(13); }},
        {"SfxTransformationMain", [] { return Transformation(); }},
        {"SfxGetAchievment",
         [] {
             return Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f);
         }},
        {"SfxGetCollectionItem",
         [] {
             return Arpeggio({880.0f, 1318.5f}, 0.08f);
         }},
        {"SfxFail", [] { return Sweep(0.8f, 600.0f, 180.0f, 2.0f, true); }},
        {"SfxBallHit", [] { return Thump(0.2f, 300.0f, 0.3f, 18); }},
        {"SfxQwestFailed",
         [] {
             return Arpeggio({392.0f, 311.13f, 261.63f}, 0.18f);
         }},
        {"MenuTrack1",
         [] {
             return Chiptune({101, 120.0f, -9, 10, 0.5f, true});
         }},
        {"MenuTrack2",
         [] {
             return Chiptune({102, 96.0f, -5, 8, 0.25f, true});
         }},
        {"TimeQuestLoop",
         [] {
             return Chiptune({103, 144.0f, -7, 6, 0.5f, true});
         }},
        {"RadioCityFm1",
         [] {
             return Chiptune({201, 128.0f, -2, 12, 0.5f, true});
         }},
        {"RadioCityFm2",
         [] {
             return Chiptune({202, 132.0f, 0, 12, 0.25f, true});
         }},
        {"RadioNightDrive1",
         [] {
             return Chiptune({301, 84.0f, -12, 8, 0.125f, false});
         }},
        {"RadioNightDrive2",
         [] {
             return Chiptune({302, 90.0f, -10, 8, 0.25f, false});
         }},
        {"AmbientWind", [] { return Wind(401); }},
        {"AmbientHum", [] { return Hum(); }},
        {"Footstep1", [] { return Thump(0.12f, 180.0f, 0.3f, 31); }},
        {"Footstep2", [] { return Thump(0.12f, 165.0f, 0.3f, 32); }},
        {"Footstep3", [] { return Thump(0.12f, 195.0f, 0.3f, 33); }},
        {"SwimSplash1", [] { return Burst(0.45f, 0.03f, 1.5f, 41); }},
        {"SwimSplash2", [] { return Burst(0.5f, 0.04f, 1.2f, 42); }},
        {"FlyWind1", [] { return FlyWind(61); }},
        {"FlyWind2", [] { return FlyWind(62); }},
        {"LowStamina", [] { return Heartbeat(); }},
        {"SfxGunShot", [] { return Burst(0.18f, 0.005f, 6.0f, 71); }},
        {"SfxShotgunShot", [] { return Burst(0.4f, 0.01f, 4.0f, 72); }},
        {"SfxLaserShot", [] { return Sweep(0.2f, 1800.0f, 400.0f, 8.0f, true); }},
        {"SfxRocketLaunch", [] { return Burst(0.9f, 0.15f, 2.0f, 73); }},
        {"SfxBulletHit", [] { return Thump(0.1f, 320.0f, 0.6f, 74); }},
        {"SfxReload", [] { return Clank(75); }},
        {"CarEngine1", [] { return Engine(36.0f); }},
        {"CarEngine2", [] { return Engine(44.0f); }},
        {"CarEngine3", [] { return Engine(52.0f); }},
        {"CarEngine4", [] { return Engine(60.0f); }},
        {"CarEngine5", [] { return Engine(68.0f); }},
        {"CarEngine6", [] { return Engine(76.0f); }},
        {"CarGearShift", [] { return Thump(0.08f, 900.0f, 1.5f, 51); }},
        {"CarBrake", [] { return Squeal(); }},
        {"Siren", [] { return Siren(); }},
    };
}
} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : AssetFiles::PathOf("audio");
    for (const Sound& sound : Sounds())
    {
        std::string path = folder + "/" + sound.name + ".wav";
        if (!WriteWav(path, sound.make()))
        {
            Log::Error("SoundSynth: cannot write ", path);
            return 1;
        }
    }
    Log::Info("SoundSynth: wrote ", Sounds().size(), " clips to ", folder);
    return 0;
}
