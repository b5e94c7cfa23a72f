/*
 * Sorts what a camera cast meets into classes and turns a sorted list of hits into one allowed
 * camera distance. A derived algorithm casts, orders its hits with SortByDistance and hands them
 * to Resolve, which classifies each through Classify with the tags from the config and stops at
 * the first solid one. Fading happens during that walk, so the order of the hits decides both the
 * distance and which objects turn transparent.
 */
#include "game/camera/ViewCollision.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/TransparencyManager.h"
#include "game/camera/TransparentCollision.h"

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const Collider& collider,
                                                               const std::string* ignoreTag,
                                                               const std::string* transparentTag)
{
    if (collider.IsTrigger())
        return CollisionClass::Trigger;
    const GameObject& object = collider.GetGameObject();
    if (const IgnoreCollision* marker = object.GetComponent<IgnoreCollision>();
        marker && marker->IsWorkingForCurrentCamera())
        return CollisionClass::Ignore;
    if (ignoreTag && object.CompareTag(*ignoreTag))
        return CollisionClass::Ignore;
    if (object.GetComponent<TransparentCollision>() || (transparentTag && object.CompareTag(*transparentTag)))
        return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const Collider& collider)
{
    TransparencyManager::Instance().UpdateObject(collider.GetGameObject());
}

ViewCollision::CollisionClass ViewCollision::Classify(const Collider& collider) const
{
    return GetCollisionClass(collider, config.GetString(CollisionKeys::IgnoreCollisionTag),
                             config.GetString(CollisionKeys::TransparentCollisionTag));
}

float ViewCollision::Resolve(std::span<const RaycastHit> sorted, float distance, float shortening) const
{
    float candidate = distance;
    for (const RaycastHit& hit : sorted)
    {
        // A hit without a collider has nothing to classify, so it neither blocks nor fades.
        if (!hit.collider)
            continue;
        const CollisionClass kind = Classify(*hit.collider);
        if (kind == CollisionClass::IgnoreTransparent)
            UpdateTransparency(*hit.collider);
        else if (kind == CollisionClass::Collision)
        {
            // With a shortening of 0.6 a wall hit at 3.0 gives 2.4.
            candidate = hit.distance - shortening;
            break; // what lies beyond the wall is behind the camera
        }
    }
    // Without a solid hit the candidate is still the full distance; a wall very close gives a
    // small or negative one, which is raised to the minimum.
    return Mathf::Clamp(candidate, config.GetFloat(CollisionKeys::MinDistance), distance);
}

void ViewCollision::SortByDistance(std::span<RaycastHit> hits)
{
    // An insertion sort: stable, and unlike std::stable_sort it takes no buffer from the heap.
    for (std::size_t i = 1; i < hits.size(); ++i)
    {
        // Distances 5, 2, 3 become 2, 5, 3 after the first pass and 2, 3, 5 after the second.
        RaycastHit hit = hits[i];
        std::size_t j = i;
        for (; j > 0 && hits[j - 1].distance > hit.distance; --j)
            hits[j] = hits[j - 1];
        hits[j] = hit;
    }
}
