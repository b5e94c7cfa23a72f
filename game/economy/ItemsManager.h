#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/economy/GameItem.h"

// The registry of all items by ID: every item on an active object on the registry's object and
// beneath, collected once, in hierarchy order (the order sales draw from).
class ItemsManager : public Component
{
public:
    // The registered registry, else the scene's, kept from then on. It does not build the registry.
    static ItemsManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Builds the registry once.
    void Init();
    // Collects and registers the items, then has each one initialise itself, registered or not.
    OrderedMap<int, Ref<GameItem>>& AssembleGameitems();
    // Of two items sharing an ID the first keeps it and the second takes its object's run-time ID.
    bool AddItem(GameItem& item);
    // Gives the item its object's run-time ID, unique in this run only.
    int GenerateID(GameItem& item);
    // The registered item with that ID; null for an ID no item has, and for 0.
    GameItem* GetItem(int id) const;
    const OrderedMap<int, Ref<GameItem>>& GetItems() const { return Items; }

    bool ShowDebug = false; // writes the registry's log lines

protected:
    void OnCreate() override;

private:
    OrderedMap<int, Ref<GameItem>> Items;
    bool inited = false;
};
