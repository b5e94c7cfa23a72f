#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AmbientSoundPoint.h"
#include "game/core/BaseSoundController.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundServices.h"
#include "game/core/TestProfileStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A clip of the given length in memory, so no file is read.
std::shared_ptr<const AudioClip> SilentClip(const char* name, float seconds)
{
    constexpr int Frequency = 8000;
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * Frequency), 0);
    return std::make_shared<AudioClip>(name, std::move(samples), 1, Frequency);
}

// An inactive scene object with a source that does not start by itself: the audio template.
GameObject& Speaker(HeadlessRunner& runner, const char* name, bool loop)
{
    GameObject& speaker = runner.GetScene().CreateGameObject(name);
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    speaker.SetActive(false);
    return speaker;
}

// A warm pool lends a copy, which is placed, given its clip and volume, started and booked to go back.
void BM_PlaySoundAtPoint(benchmark::State& state)
{
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& speaker = Speaker(runner, "PointSound", false);
    PointSoundManager& sounds =
        runner.GetScene().CreateGameObject("PointSounds").AddComponent<PointSoundManager>();
    sounds.pointSound = &speaker;
    pools.InitPoolingPrefab(speaker, 4);
    std::shared_ptr<const AudioClip> clip = SilentClip("bang", 0.01f);
    for (auto _ : state)
    {
        sounds.PlaySound(clip, {3, 0, 4}, 0.8f, nullptr);
        state.PauseTiming();
        runner.Step(0.02f); // the copy goes back before the next take
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaySoundAtPoint);

class StandingPlayer : public SoundServices
{
public:
    Transform* Player() override { return player; }
    Transform* player = nullptr;
};

// Zones 50 m apart on a line, the player inside the first eight (a cluster of overlapping spheres):
// one frame of 0.5 s runs every zone's fade and one detection tick.
void BM_AmbientFrame(benchmark::State& state)
{
    StandingPlayer services;
    SoundServices* previous = ServiceSlot<SoundServices>::Replace(&services);
    {
        HeadlessRunner runner;
        runner.SetFixedDeltaTime(0.5f);
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject(AmbientSoundPoint::PointsParetName);
        GameObject& speaker = Speaker(runner, "AmbientAudio", true);
        GameObject& player = runner.GetScene().CreateGameObject("Player");
        services.player = &player.GetTransform();
        int zones = static_cast<int>(state.range(0));
        for (int i = 0; i < zones; ++i)
        {
            GameObject& object = runner.GetScene().CreateGameObject("zone" + std::to_string(i));
            object.SetActive(false);
            bool near = i < 8;
            object.GetTransform().SetPosition(near ? Vector3(static_cast<float>(i), 0, 0)
                                                   : Vector3(100.0f + 50.0f * static_cast<float>(i), 0, 0));
            AmbientSoundPoint& zone = object.AddComponent<AmbientSoundPoint>();
            zone.SwitchingDistance = 20.0f;
            zone.AmbiantPointPrefab = &speaker;
            AmbientSoundPoint::AmbientPoint point;
            point.AmbientSound = "AmbientHum";
            point.MaxVolume = 1.0f;
            zone.AmbientPoints = {point};
            object.SetActive(true);
        }
        runner.Step(4, 0.5f); // set up, detected, playing
        for (auto _ : state)
            runner.Step(0.5f);
        state.SetItemsProcessed(state.iterations());
    }
    ServiceSlot<SoundServices>::Replace(previous);
}
BENCHMARK(BM_AmbientFrame)->Arg(40);

// A change of the effects volume reaching every bound source. The store's save is held back by a
// batch: writing the file is the store's cost, measured in StoreBench.
void BM_SetSoundValue(benchmark::State& state)
{
    HeadlessRunner runner;
    TestProfileStore store("sound-bench");
    StoreBatch batch;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Speaker");
        object.SetActive(false);
        object.AddComponent<AudioSource>().SetPlayOnAwake(false);
        object.AddComponent<BaseSoundController>().VolumeEffect = 0.5f;
        object.SetActive(true);
    }
    SoundManager& sound = SoundManager::Instance();
    float value = 0.5f;
    for (auto _ : state)
    {
        value = value > 0.6f ? 0.5f : value + 0.01f;
        sound.SetSoundValue(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetSoundValue)->Arg(200);
} // namespace

BENCHMARK_MAIN();
