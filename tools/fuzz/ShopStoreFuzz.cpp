#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/SalesManager.h"
#include "game/economy/ShopManager.h"
#include "game/economy/StuffManager.h"
#include "tools/fuzz/FuzzStoreFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace
{
[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "ShopStoreFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

constexpr int PowerUpID = 700;

// One game for the whole run: the player's values, a registry of a few goods with one power-up, the
// equipment and the shop, its store in memory-backed storage, since every load writes its defaults back.
struct Game
{
    Game()
    {
        Log::SetConsoleEnabled(false);
        folder = FuzzStoreFolder("shop-fuzz");
        KeyValueStore::OpenShared(folder);
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        GameObject& items = runner.GetScene().CreateGameObject("Items");
        items.SetActive(false);
        for (int id : {1, 100, 101, 200})
            Item<GameItem>(items, id).ShopVariables.price = 100;
        powerUp = &Item<GameItemPowerUp>(items, PowerUpID);
        items.AddComponent<ItemsManager>();
        items.SetActive(true);
        GameObject& shop = runner.GetScene().CreateGameObject("Shop");
        shop.SetActive(false);
        shop.AddComponent<StuffManager>();
        shop.AddComponent<SalesManager>();
        shop.AddComponent<ShopManager>();
        shop.SetActive(true);
    }
    ~Game()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    template <typename T> T& Item(GameObject& root, int id)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Item" + std::to_string(id));
        object.GetTransform().SetParent(&root.GetTransform());
        T& item = object.AddComponent<T>();
        item.ID = id;
        return item;
    }

    HeadlessRunner runner;
    std::filesystem::path folder;
    GameItemPowerUp* powerUp = nullptr;
};

bool SameEntries(const OrderedMap<int, int>& left, const OrderedMap<int, int>& right)
{
    if (left.Size() != right.Size())
        return false;
    for (std::size_t i = 0; i < left.Size(); ++i)
        if (left.At(i) != right.At(i))
            return false;
    return true;
}

// The keys the input's lines go to, in turn: the owned-count arrays (their lengths and first
// elements, so they can tear), the day's sales and the power-up's timers.
std::vector<std::string> FuzzedKeys()
{
    std::vector<std::string> keys;
    for (std::string_view array :
         {"BoughtItemsKeys", "BoughtItemsValues", "GemsBoughtItemsKeys", "GemsBoughtItemsValues"})
    {
        keys.push_back(BaseProfile::LengthKey(array));
        keys.push_back(BaseProfile::ElementKey(array, 0));
        keys.push_back(BaseProfile::ElementKey(array, 1));
    }
    for (std::string key :
         {std::string(SalesManager::currentSalesKey), std::string(SalesManager::lastSalesUpdateKey),
          "duration" + std::to_string(PowerUpID), "cdStart" + std::to_string(PowerUpID)})
        keys.push_back(key);
    return keys;
}
} // namespace

// Lines of any text under the owned counts, the sales and a power-up's timers: loading the counts,
// drawing or reading the sales and reading the timers end with logged defaults, never a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game game;
    static const std::vector<std::string> keys = FuzzedKeys();
    std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // every fallback is logged; thousands of them would drown the run's own output

    {
        KeyValueStore& store = KeyValueStore::Shared();
        StoreBatch batch;
        std::size_t line = 0, start = 0;
        do
        {
            std::size_t end = text.find('\n', start);
            std::string field =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            store.SetString(BaseProfile::FullKey(keys[line % keys.size()]), field);
            start = end == std::string::npos ? text.size() + 1 : end + 1;
            ++line;
        } while (start <= text.size());
    }

    ShopManager::LoadBI();
    OrderedMap<int, int> coins = ShopManager::BoughtItemsCoins;
    OrderedMap<int, int> gems = ShopManager::BoughtItemsGems;
    ShopManager::SaveBI();
    ShopManager::LoadBI();
    if (!SameEntries(coins, ShopManager::BoughtItemsCoins) ||
        !SameEntries(gems, ShopManager::BoughtItemsGems))
        Fault("the owned counts read back other than they were saved", text);

    GameObject& object = game.runner.GetScene().CreateGameObject("Sales");
    SalesManager& sales = object.AddComponent<SalesManager>();
    sales.Init();
    if (SalesManager::currentSales.Size() > 64)
        Fault("an absurd number of sales", text);
    for (const auto& [id, ref] : ItemsManager::Instance().GetItems())
        if (const GameItem* item = ref.Get())
        {
            int price = ShopManager::SalePrice(*item);
            if (price < 0 || price > item->ShopVariables.price)
                Fault("a sale price outside 0 and the price", text);
        }
    Object::DestroyImmediate(object);

    ShopManager::SetBIValue(PowerUpID, 1);
    game.powerUp->UpdateItem();
    if (game.powerUp->RemainingDuration() < 0)
        Fault("a negative time left", text);
    (void)game.powerUp->CanBeEquiped();
    return 0;
}
