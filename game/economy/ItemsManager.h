#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/GameItem.h"

#include <unordered_map>

// The registry of all items by ID: every active item on its object and beneath, collected once.
class ItemsManager : public Component
{
public:
    static ItemsManager& Instance(); // found in the scene on first use

    // Builds the registry once; of two items sharing an ID the first in hierarchy order keeps it.
    void Init();
    // The registered item with that ID; null for an ID no item has.
    GameItem* GetItem(int id) const;

private:
    std::unordered_map<int, Ref<GameItem>> Items;
    bool inited = false;
};
