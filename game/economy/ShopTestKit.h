#pragma once

// A game scene's economy for tests: the player's values, a registry of items the test adds, the
// equipment, the day's sales (none unless a test asks) and the shop, over a store of the test's own.

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/SalesManager.h"
#include "game/economy/ShopManager.h"
#include "game/economy/StuffManager.h"

#include <string>
#include <string_view>

struct ShopTestKit
{
    explicit ShopTestKit(std::string_view name) : store(name) {}

    // An item under the registry, priced in money or gems; MaxAmount and stacks keep their defaults.
    template <typename T = GameItem>
    T& AddItem(int id, ItemsTypes type, int price, bool inGems = false, const std::string& name = {})
    {
        GameObject& object =
            runner.GetScene().CreateGameObject(name.empty() ? "Item" + std::to_string(id) : name);
        object.GetTransform().SetParent(&itemsRoot.GetTransform());
        T& item = object.template AddComponent<T>();
        item.ID = id;
        item.Type = type;
        item.ShopVariables.Name = object.GetName();
        item.ShopVariables.price = price;
        item.ShopVariables.gemPrice = inGems;
        return item;
    }

    // The managers of the scene, then the shop, whose creation initialises them all.
    ShopManager& Start(int salesCount = 0)
    {
        if (!info)
            info = &runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        if (!itemsRoot.GetComponent<ItemsManager>())
            itemsRoot.AddComponent<ItemsManager>();
        GameObject& managers = runner.GetScene().CreateGameObject("Managers");
        managers.SetActive(false);
        managers.AddComponent<StuffManager>();
        managers.AddComponent<SalesManager>().SalesCount = salesCount;
        shop = &managers.AddComponent<ShopManager>();
        managers.SetActive(true);
        return *shop;
    }

    // The text a restarted game would read under a profile key.
    std::string OnDisk(std::string_view key) const
    {
        return store.OnDisk()->GetString(BaseProfile::FullKey(key));
    }

    HeadlessRunner runner;
    TestProfileStore store; // opened after the runner, which closes the shared store as it starts
    GameObject& itemsRoot = runner.GetScene().CreateGameObject("Items");
    PlayerInfoManager* info = nullptr;
    ShopManager* shop = nullptr;
};
