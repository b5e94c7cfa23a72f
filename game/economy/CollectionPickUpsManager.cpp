/*
 * Keeps two maps that mirror each other, marker to item and item to marker, so that either side
 * finds the other. Linking first drops what both sides held before, then writes both directions.
 */
#include "game/economy/CollectionPickUpsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"

static const bool collectionPickUpsManagerType =
    ComponentTypes::Register<CollectionPickUpsManager>("CollectionPickUpsManager");

CollectionPickUpsManager& CollectionPickUpsManager::Instance()
{
    return *FindInstance<CollectionPickUpsManager>({InstanceKind::CreatedOnUse});
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner& respawner, GameObject* item)
{
    if (!item)
        return;
    // Each side's old partner must lose its entry too. With first linked to coin, linking second
    // to coin erases first's entry; otherwise first would still claim the coin.
    if (auto old = itemOfRespawner.find(&respawner); old != itemOfRespawner.end())
        respawnerOfItem.erase(old->second);
    if (auto old = respawnerOfItem.find(item); old != respawnerOfItem.end())
        itemOfRespawner.erase(old->second);
    itemOfRespawner[&respawner] = item;
    respawnerOfItem[item] = &respawner;
}

GameObject* CollectionPickUpsManager::ItemOf(ObjectRespawner& respawner) const
{
    auto found = itemOfRespawner.find(&respawner);
    return found == itemOfRespawner.end() ? nullptr : found->second.Get();
}

ObjectRespawner* CollectionPickUpsManager::RespawnerOf(GameObject& item) const
{
    auto found = respawnerOfItem.find(&item);
    return found == respawnerOfItem.end() ? nullptr : found->second.Get();
}
