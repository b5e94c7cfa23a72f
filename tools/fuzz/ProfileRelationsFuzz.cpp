/*
 * Writes one arbitrary text into the store under the keys of the player's relations and loadout,
 * then loads both and checks what the managers hold. The game is built on the first input and kept
 * for the rest, so the store carries over between inputs and each pass must overwrite its keys
 * before loading. An input takes two passes: first its text also stands as the array lengths, then
 * the lengths are valid and only the elements are damaged. A failed check prints the start of the
 * text and aborts.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/character/FactionsManager.h"
#include "game/character/PlayerAbilityManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SuperPowerDialogPanel.h"
#include "tools/fuzz/FuzzStoreFolder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Prints at most 400 bytes of the text, and stops earlier at a zero byte because it is passed as a
// C string.
[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "ProfileRelationsFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

// One game for the whole run: a shop whose superpower dialog shows two slots, an item registry with
// one ability, and a store in memory-backed storage, since every load writes its defaults back.
struct Game
{
    Game()
    {
        Log::SetConsoleEnabled(false);
        folder = FuzzStoreFolder("relations-fuzz");
        // The store is opened on the per-process folder before any manager is created, so the
        // loads work on this folder.
        KeyValueStore::OpenShared(folder);
        auto& dialog = runner.GetScene().CreateGameObject("Dialog").AddComponent<SuperPowerDialogPanel>();
        for (int i = 0; i < 2; ++i)
            dialog.DialogHelpers.emplace_back(
                &runner.GetScene().CreateGameObject("Slot").AddComponent<DialogSlotHelper>());
        runner.GetScene().CreateGameObject("Shop").AddComponent<ShopManager>().Links.DialogPanels = {&dialog};
        GameObject& items = runner.GetScene().CreateGameObject("Items");
        GameObject& fly = runner.GetScene().CreateGameObject("Fly");
        fly.GetTransform().SetParent(&items.GetTransform(), false);
        // LoadAbilities checks for this same ID, so the two must change together.
        fly.AddComponent<GameItemAbility>().ID = 11;
        items.AddComponent<ItemsManager>().Init();
    }
    // The body runs before the members are destroyed, so the folder is removed while the runner
    // still exists. The error code keeps a failed removal from throwing out of the destructor.
    ~Game()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    HeadlessRunner runner;
    std::filesystem::path folder;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// Sets the text as it is, without the serializer, so a load can meet text that no save would have
// written.
void StoreRaw(const std::string& key, const std::string& text)
{
    KeyValueStore::Shared().SetString(BaseProfile::FullKey(key), text);
}

// The stored text under both relation arrays (their lengths and first elements, or the elements
// alone under a sound length) and under the loadout.
void Store(const std::string& text, bool soundLengths)
{
    // Serialized as the game writes an integer, so the length reads as 2 and matches elements 0
    // and 1 below.
    const std::string two = TesselSerializier::JSONSerialize(std::int32_t{2});
    for (std::string_view array :
         {FactionsManager::PlayerRelationsFactionsArrayName, FactionsManager::PlayerRelationsValuesArrayName})
    {
        StoreRaw(BaseProfile::LengthKey(array), soundLengths ? two : text);
        StoreRaw(BaseProfile::ElementKey(array, 0), text);
        StoreRaw(BaseProfile::ElementKey(array, 1), text);
    }
    StoreRaw(std::string(PlayerStoreProfile::loadoutSavingKey), text);
}

void LoadRelations(const std::string& text)
{
    GameObject& object = TheGame().runner.GetScene().CreateGameObject("FactionsManager");
    // Inactive while the component is added, so that the default relations are set before the
    // object becomes active.
    object.SetActive(false);
    FactionsManager& manager = object.AddComponent<FactionsManager>();
    manager.PlayerDefaultRelations = {{Faction::Mafia, -10.0f}};
    object.SetActive(true);
    // The defaults name only Mafia, so anything but zero for these two factions must have come
    // from the store.
    if (manager.GetPlayerRelationsValue(Faction::Police) != 0.0f ||
        manager.GetPlayerRelationsValue(Faction::Civilian) != 0.0f)
        Fault("the police or civilian relation was loaded", text);
    if (manager.CurrentStarsCount() != 0)
        Fault("a wanted level came from the store", text);
    // Removed at once, so the next pass starts with a new manager instead of finding this one.
    Object::DestroyImmediate(object);
}

void LoadAbilities(const std::string& text)
{
    // The loadout comes first because the slot table is compared with its element count below.
    PlayerStoreProfile::LoadLoadout();
    PlayerAbilityManager::InitFields();
    PlayerAbilityManager::LoadAbilities();
    int slots = PlayerStoreProfile::CurrentLoadout.GetNumberOfElements();
    if (static_cast<int>(PlayerAbilityManager::GetSlots().size()) != slots)
        Fault("the slot table does not cover the loadout", text);
    // An empty slot is accepted, since damaged text may name no ability. A filled one must hold
    // the single ability that Game registered.
    for (const auto& [slot, ability] : PlayerAbilityManager::GetSlots())
        if (ability.Get() && ability->ID != 11)
            Fault("a slot holds something the registry never gave", text);
}
} // namespace

// Whatever the store holds under the relations and the loadout, loading them gives a usable game.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    // Called for its first-time construction, which opens the shared store before the batch and
    // the writes below use it.
    TheGame();
    for (bool soundLengths : {false, true})
    {
        StoreBatch batch; // the defaults the loads write back reach the disk once
        Store(input, soundLengths);
        LoadRelations(input);
        LoadAbilities(input);
    }
    return 0;
}
