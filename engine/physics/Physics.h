#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

class Collider;

// The world's queries and settings, on the current runtime's world. Queries see the transforms as
// they are at the call (between steps, at time scale 0), filter by the colliders' layers in mask (the
// collision matrix plays no part) and by the trigger option. An endless length reaches across the
// world. A NaN anywhere in the input gives no hit and a warning. Hits' pointers last the frame.
class Physics
{
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t AllLayers = LayerTable::AllLayers;
    static constexpr std::uint32_t DefaultRaycastLayers = LayerTable::DefaultRaycastLayers;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        std::uint32_t mask = DefaultRaycastLayers, bool includeTriggers = true);
    // hit is all zero on a miss.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t mask = DefaultRaycastLayers,
                        bool includeTriggers = true);
    // Every collider on the ray, once each, in no promised order.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t mask = DefaultRaycastLayers,
                                              bool includeTriggers = true);
    // The nearest results.size() hits, nearest first; returns how many were written. Written straight
    // into results: the per-frame casts of a camera or a sensor allocate nothing.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, std::uint32_t mask = DefaultRaycastLayers,
                               bool includeTriggers = true);
    // Anything between start and end.
    static bool Linecast(const Vector3& start, const Vector3& end, std::uint32_t mask = DefaultRaycastLayers,
                         bool includeTriggers = true);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::uint32_t mask = DefaultRaycastLayers, bool includeTriggers = true);

    // The first collider a moving sphere meets; those it overlaps at its start are not in its way.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t mask = DefaultRaycastLayers,
                           bool includeTriggers = true);
    // Every collider the sphere meets; those overlapped at its start come with distance 0, point
    // zero and the normal facing back along the cast.
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
                                                 const Vector3& direction, float maxDistance = Infinity,
                                                 std::uint32_t mask = DefaultRaycastLayers,
                                                 bool includeTriggers = true);

    // Colliders touching the shape, each once, in the order they entered the world.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                std::uint32_t mask = AllLayers, bool includeTriggers = true);
    // The first results.size() of OverlapSphere; returns how many were written.
    static int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                     std::uint32_t mask = AllLayers, bool includeTriggers = true);
    static bool CheckSphere(const Vector3& centre, float radius, std::uint32_t mask = DefaultRaycastLayers,
                            bool includeTriggers = true);
    static std::vector<Collider*> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternion::Identity,
                                             std::uint32_t mask = AllLayers, bool includeTriggers = true);
    // A capsule from the centre of one end sphere to the other's.
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 std::uint32_t mask = AllLayers, bool includeTriggers = true);

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& value);
    // The layer collision matrix (contacts and trigger pairs only); a change re-filters at once.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Makes the world match every transform now (queries and steps do it themselves).
    static void SyncTransforms();
};
