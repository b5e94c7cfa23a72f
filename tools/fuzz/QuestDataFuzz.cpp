#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestDocument.h"
#include "game/quests/QwestStart.h"
#include "game/ui/UIGame.h"
#include "tools/fuzz/FuzzStoreFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int DeepNesting = 1'000'000;
constexpr int LongTree = 2'000; // follow-ups, each whole inside the one before

[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "QuestDataFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

// A quest whose follow-up tree is an array nested a million deep: the reader must refuse it without
// recursing.
std::string DeeplyNestedTree()
{
    return R"([{"Name":"Deep","TasksList":[{}],"QwestTree":)" + std::string(DeepNesting, '[') +
           std::string(DeepNesting, ']') + "}]";
}

// A chain of follow-ups written the way the writer nests them, each quest whole in its parent's tree.
std::string LongFollowUpChain()
{
    std::string text = "[";
    for (int i = 0; i < LongTree; ++i)
        text += R"({"Name":"Q)" + std::to_string(i) + R"(","TasksList":[{}],"QwestTree":[)";
    for (int i = 0; i < LongTree; ++i)
        text += "]}";
    return text + "]";
}

const std::vector<std::string>& Seeds()
{
    static const std::vector<std::string> seeds = [] {
        std::vector<std::string> texts;
        for (const char* list : {"data/SerializedQwests.json", "data/SerializedQwests_zh.json"})
        {
            std::optional<std::string> text = AssetFiles::ReadText(list);
            if (!text)
                Fault("a quest list of the game is missing", list);
            texts.push_back(*text);
        }
        texts.push_back(LongFollowUpChain());
        return texts;
    }();
    return seeds;
}

// One game for the run: its store in memory-backed storage, the pools, the HUD hub and the start
// point's template. Each input becomes the hub's list in a file of this process's own.
struct Game
{
    Game()
    {
        Log::SetConsoleEnabled(false);
        folder = FuzzStoreFolder("quest-fuzz");
        KeyValueStore::OpenShared(folder);
        list = folder / "quests.json";
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject("Hud").AddComponent<UIGame>();
        start.SetActive(false);
        start.AddComponent<QwestStart>();
    }
    ~Game()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Places the list as a scene would: a hub made over it, kept for a frame, then destroyed.
    void Place(const std::string& text)
    {
        std::ofstream(list, std::ios::binary | std::ios::trunc) << text;
        GameObject& object = runner.GetScene().CreateGameObject("GameEventManager");
        object.SetActive(false);
        GameEventManager& hub = object.AddComponent<GameEventManager>();
        hub.SerializedQwests =
            std::filesystem::relative(list, std::filesystem::absolute(AssetFiles::GetRoot())).string();
        hub.QwestStartPrefab = &start;
        object.SetActive(true);
        for (Qwest* qwest : hub.AvailableQwests())
            if (!qwest || qwest->Name.empty() || qwest->TasksList.empty())
                Fault("a quest that cannot be played was placed", text);
        runner.Step();
        Object::Destroy(object);
        runner.Step();
    }

    HeadlessRunner runner;
    std::filesystem::path folder;
    std::filesystem::path list;
    GameObject& start = runner.GetScene().CreateGameObject("QwestStart");
};

std::uint64_t Hash(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t value = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        value = (value ^ data[i]) * 1099511628211ull;
    return value;
}

void ReadAndPlace(Game& game, const std::string& text)
{
    std::string error;
    if (!QwestDocument::Read(text, error))
    {
        if (error.empty())
            Fault("a refusal without a reason", text);
        return;
    }
    game.Place(text);
}
} // namespace

// The input is read as a quest list and, spliced into one of the game's lists (or a long chain of
// follow-ups) at a place it chooses, with the seed cut short after it now and then; a list the reader
// takes is placed by a hub. Nothing may crash, hang or leak; a refusal always says why.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game game;
    static const bool seedsRead = [] {
        for (const std::string& seed : Seeds())
        {
            std::string error;
            if (!QwestDocument::Read(seed, error))
                Fault(("a seed list was refused: " + error).c_str(), seed);
            game.Place(seed);
        }
        std::string error;
        if (QwestDocument::Read(DeeplyNestedTree(), error))
            Fault("a tree of nested arrays was read as quests", "");
        return true;
    }();
    (void)seedsRead;
    LogCapture quiet; // every refused list is logged; thousands would drown the run's own output
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadAndPlace(game, input);

    const std::uint64_t hash = Hash(data, size);
    const std::vector<std::string>& seeds = Seeds();
    // The long chain takes milliseconds a read: one input in sixteen goes to it.
    const std::string& base = seeds[hash % 16 == 0 ? seeds.size() - 1 : (hash >> 4) % (seeds.size() - 1)];
    const std::size_t at = static_cast<std::size_t>((hash >> 16) % (base.size() + 1));
    std::string spliced = base.substr(0, at) + input;
    if ((hash >> 40) % 4 != 0)
        spliced += base.substr(std::min(base.size(), at + size % 32));
    ReadAndPlace(game, spliced);
    return 0;
}
