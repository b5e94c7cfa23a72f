#include "game/economy/ItemsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool itemsManagerType = ComponentTypes::Register<ItemsManager>("ItemsManager");

ItemsManager& ItemsManager::Instance()
{
    return *FindInstance<ItemsManager>({InstanceKind::FoundInScene});
}

void ItemsManager::Init()
{
    if (inited)
        return;
    inited = true;
    Items.clear();
    for (GameItem* item : GetGameObject().GetComponentsInChildren<GameItem>())
        Items.emplace(item->ID, item);
}

GameItem* ItemsManager::GetItem(int id) const
{
    auto found = Items.find(id);
    return found == Items.end() ? nullptr : found->second.Get();
}
