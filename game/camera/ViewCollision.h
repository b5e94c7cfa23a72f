#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <string>

class Collider;
class Config;

// The base of the camera's free-distance algorithms: how far behind the view point the camera may
// stand along the view direction, and the classification of what a cast meets.
class ViewCollision
{
public:
    enum class CollisionClass
    {
        Collision = 0,         // blocks the camera
        Trigger = 1,           // a volume: seen through
        Ignore = 2,            // marked or tagged to be passed through
        IgnoreTransparent = 3, // passed through, and faded while in the way
    };

    explicit ViewCollision(Config& config) : config(config) {}
    virtual ~ViewCollision() = default;

    // The allowed distance, within ["MinDistance", distance].
    virtual float Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance) = 0;

    // First match wins: trigger, an IgnoreCollision marker working for the current mode, the ignore
    // tag, a TransparentCollision marker or the transparent tag, else solid. A missing tag matches nothing.
    static CollisionClass GetCollisionClass(const Collider& collider, const std::string* ignoreTag,
                                            const std::string* transparentTag);
    static void UpdateTransparency(const Collider& collider);

protected:
    CollisionClass Classify(const Collider& collider) const;
    // The common result step over hits sorted nearest first: the nearest solid hit gives the
    // candidate (hit distance less the shortening), see-through hits before it are faded, and the
    // result is clamped to ["MinDistance", distance].
    float Resolve(std::span<const RaycastHit> sorted, float distance, float shortening) const;
    static void SortByDistance(std::span<RaycastHit> hits);

    Config& config;
};
