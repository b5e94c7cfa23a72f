/*
 * Builds the map from ID to item that the rest of the game looks items up in. Init runs the
 * assembly once; for each item found beneath the manager, AddItem settles its ID and stores it,
 * and then the item initialises itself. Items added to the scene later are not picked up.
 */
#include "game/economy/ItemsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"

static const bool itemsManagerType = ComponentTypes::Register<ItemsManager>("ItemsManager");

ItemsManager& ItemsManager::Instance()
{
    return *FindInstance<ItemsManager>({InstanceKind::FoundInScene});
}

void ItemsManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ShowDebug", ShowDebug);
}

void ItemsManager::OnCreate()
{
    RegisterInstance(*this);
}

void ItemsManager::Init()
{
    if (inited)
        return;
    // Assembly adds through Instance(), which must lead to this object for the items to land in
    // its own map.
    RegisterInstance(*this);
    AssembleGameitems();
    inited = true;
}

OrderedMap<int, Ref<GameItem>>& ItemsManager::AssembleGameitems()
{
    Items.Clear();
    for (GameItem* item : GetGameObject().GetComponentsInChildren<GameItem>(false))
    {
        Instance().AddItem(*item);
        // Runs after AddItem, so the item sees its final ID.
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(GameItem& item)
{
    if (Items.Contains(item.ID))
    {
        if (ShowDebug)
            Log::Warning(item.ShopVariables.Name,
                         " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
        GenerateID(item);
    }
    // The replacement may be taken as well, by an item whose stored ID equals this object's
    // run-time ID, so the map is checked again.
    if (Items.Contains(item.ID))
    {
        if (ShowDebug)
            Log::Error(item.ShopVariables.Name, " не добавлен. Предмет с таким ID уже сеществует.");
        return false;
    }
    Items.Set(item.ID, &item);
    if (ShowDebug)
        Log::Info(item.ID, " Added item name : ", item.GetGameObject().GetName());
    return true;
}

int ItemsManager::GenerateID(GameItem& item)
{
    item.ID = item.GetGameObject().GetInstanceId();
    return item.ID;
}

GameItem* ItemsManager::GetItem(int id) const
{
    if (ShowDebug)
        for (const auto& [key, entry] : Items)
            Log::Info(key, " ", entry.Get() ? entry.Get()->ShopVariables.Name : std::string(), " ",
                      entry.Get() ? "False" : "True");
    const Ref<GameItem>* found = Items.Find(id);
    // Null both for an ID not in the map and for an entry whose Ref gives no item.
    return found ? found->Get() : nullptr;
}
