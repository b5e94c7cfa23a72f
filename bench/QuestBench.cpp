/*
 * Times one kill event going through a hub with ten started quests and ten achievements, and the
 * loading of two quest lists. The first benchmark writes its own quest list to a scratch folder,
 * opens the store there and activates the hub once its fields are set, leaving only the event call
 * in the timed loop. The second needs no scene.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/PoolManager.h"
#include "game/quests/Achievement.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestDocument.h"
#include "game/quests/QwestStart.h"
#include "game/ui/UIGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
constexpr int QuestCount = 10;
constexpr int AchievementCount = 10;

// A kill reaching ten active quests' current tasks and ten achievements, none of which counts it: the
// cost of the hub's own dispatch, paid on every death in the city.
void BM_GameEventDispatch(benchmark::State& state)
{
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("herocity-quest-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    KeyValueStore::OpenShared(folder);
    std::string list = "[";
    for (int i = 0; i < QuestCount; ++i)
        list += (i ? "," : "") + std::string(R"({"Name":"Q)") + std::to_string(i) +
                R"(","MMMarkId":-1,"TasksList":[{"$type":"Game.GlobalComponent.Qwest.MassacreTask"}]})";
    list += "]";
    const std::filesystem::path file = folder / "quests.json";
    // The unnamed stream closes at the end of this statement, so the whole list is on disk before
    // the hub is activated.
    std::ofstream(file, std::ios::binary) << list;
    {
        HeadlessRunner runner;
        KeyValueStore::OpenShared(folder);
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject("Hud").AddComponent<UIGame>();
        GameObject& start = runner.GetScene().CreateGameObject("QwestStart");
        start.SetActive(false);
        start.AddComponent<QwestStart>();
        GameObject& object = runner.GetScene().CreateGameObject("GameEventManager");
        // Held inactive until the list path, the start prefab and the achievements are in place,
        // so activation finds them all.
        object.SetActive(false);
        GameEventManager& hub = object.AddComponent<GameEventManager>();
        hub.SerializedQwests =
            std::filesystem::relative(file, std::filesystem::absolute(AssetFiles::GetRoot())).string();
        hub.QwestStartPrefab = &start;
        for (int i = 0; i < AchievementCount; ++i)
            object.AddComponent<Achievement>().achievementName = "A" + std::to_string(i);
        object.SetActive(true);
        // A local copy is walked, so the loop stays valid even if starting a quest changes the
        // hub's own list.
        std::vector<Qwest*> placed = hub.AvailableQwests();
        for (Qwest* qwest : placed)
            hub.StartQwest(*qwest);
        // No return is needed after the error: the timed loop then runs zero times and control
        // still reaches the folder's removal.
        if (hub.ActiveQwests().size() != QuestCount || hub.ActiveAchievements().size() != AchievementCount)
            state.SkipWithError("the quests or the achievements did not start");
        const Vector3 where(10.0f, 0.0f, 20.0f);
        for (auto _ : state)
            hub.Event.NpcKilledEvent(where, Faction::Gang, nullptr, nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameEventDispatch);

// Both shipped lists read, checked and built, as the hub does once when the game scene starts.
void BM_QuestDataLoad(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    for (auto _ : state)
    {
        // Both graphs die at the end of each iteration, so freeing them is part of the measured
        // time.
        QwestGraph english = QwestDocument::Load("data/SerializedQwests.json");
        QwestGraph chinese = QwestDocument::Load("data/SerializedQwests_zh.json");
        benchmark::DoNotOptimize(english.List.data());
        benchmark::DoNotOptimize(chinese.List.data());
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_QuestDataLoad)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
