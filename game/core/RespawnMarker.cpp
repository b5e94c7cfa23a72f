/*
 * Clears a respawner's marker, takes a copy from the pool and puts it into the scene as the
 * marker's sibling.
 */
#include "game/core/RespawnMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"

void RespawnMarker::DestroyPlaceholder(const Component& marker)
{
    Transform& transform = marker.GetTransform();
    if (transform.GetChildCount() > 0)
        Object::DestroyImmediate(transform.GetChild(0).GetGameObject());
}

GameObject& RespawnMarker::TakeCopy(GameObject& prefab, const Component& marker)
{
    const Transform& transform = marker.GetTransform();
    return PoolManager::Instance().GetFromPool(prefab, transform.GetPosition(), transform.GetRotation());
}

void RespawnMarker::PlaceCopy(GameObject& copy, const Component& marker)
{
    // The parent comes before the switch-on, so whatever the copy does on enabling already finds
    // it in its final place.
    copy.GetTransform().SetParent(marker.GetTransform().GetParent(), true);
    copy.SetActive(true);
}
