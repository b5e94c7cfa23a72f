#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ObjectRespawner.h"

#include <unordered_map>

// The collections: which marker spawned which collection item, both ways, so that collecting an
// item can tell its marker it was taken for good.
class CollectionPickUpsManager : public Component
{
public:
    // The scene's manager, made on first use when the scene has none.
    static CollectionPickUpsManager& Instance();

    // Nothing for null; an older link of either side is replaced.
    void OnPickupCreate(ObjectRespawner& respawner, GameObject* item);
    GameObject* ItemOf(ObjectRespawner& respawner) const;
    ObjectRespawner* RespawnerOf(GameObject& item) const;
    // Stores the collected flags; no collection keeps flags yet, so there is nothing to store.
    void SaveCollections() {}

private:
    std::unordered_map<Ref<ObjectRespawner>, Ref<GameObject>> itemOfRespawner;
    std::unordered_map<Ref<GameObject>, Ref<ObjectRespawner>> respawnerOfItem;
};
