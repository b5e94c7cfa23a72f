#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/StatsManager.h"
#include "tools/fuzz/FuzzStoreFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace
{
[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "ProgressionStoreFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

// One game for the whole run, its store in memory-backed storage, since every load writes its
// defaults back.
struct Game
{
    Game()
    {
        Log::SetConsoleEnabled(false);
        folder = FuzzStoreFolder("progression-fuzz");
        KeyValueStore::OpenShared(folder);
        GameObject& hero = runner.GetScene().CreateGameObject("Hero");
        hero.SetActive(false);
        stats = &hero.AddComponent<StatsManager>();
        stats->upgradeValues.asset = "data/UpgradeList.json";
        hero.SetActive(true);
        info = &runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
    }
    ~Game()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    HeadlessRunner runner;
    std::filesystem::path folder;
    StatsManager* stats = nullptr;
    PlayerInfoManager* info = nullptr;
};

// The text under every key the progression reads, as a damaged or hand-edited save would hold it.
void StoreEverywhere(const std::string& text)
{
    KeyValueStore& store = KeyValueStore::Shared();
    StoreBatch batch;
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
        store.SetString(BaseProfile::FullKey(PlayerInfoManager::KeyOf(entry.value)), text);
    for (const EnumName<StatsList>& entry : std::span(StatsListNames))
        store.SetString(BaseProfile::FullKey(entry.name), text);
    store.SetString(BaseProfile::FullKey(PlayerStoreProfile::loadoutSavingKey), text);
    store.SetString(BaseProfile::FullKey(PlayerStoreProfile::playerChangerSavingKey), text);
}
} // namespace

// Any text under the player's values, stat levels, loadout and player changer, and as the stat tables'
// document: each load ends with values in their ranges, a loadout holding every skin slot and stat
// levels inside their tables, never a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game game;
    std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // every fallback is logged; thousands of them would drown the run's own output

    StoreEverywhere(text);
    PlayerInfoManager::ClearPlayerInfo(); // keeps the totals, so they are read from the text too
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
    {
        int value = game.info->GetInfoValue(entry.value);
        const PlayerInfoManager::InfoItem* range = PlayerInfoManager::ItemDefaultValues().Find(entry.value);
        int low = range ? range->minValue : 0;
        int high = range ? range->maxValue : PlayerInfoManager::UniversalMaxValue;
        if (value < low || value > high)
            Fault("a value outside its range", text);
    }

    game.stats->Init();
    game.stats->upgradeValues.ReadDocument(text);
    game.stats->Init();
    for (int i = 0, count = game.stats->upgradeValues.Count(); i < count; ++i)
    {
        int level = game.stats->upgradeValues.Item(i).SpentPoints;
        if (level < 0 || level > StatsMas::MaxLevel)
            Fault("a stat level outside its table", text);
        (void)game.stats->upgradeValues.Item(i).ActualValue();
    }

    PlayerStoreProfile::LoadLoadout();
    for (const auto& [slot, key] : Loadout::KeyFromSkinSlot())
        if (!PlayerStoreProfile::CurrentLoadout.Skin.Contains(key))
            Fault("a loadout without all its skin slots", text);
    (void)PlayerStoreProfile::LoadPlayerChangerID();
    return 0;
}
