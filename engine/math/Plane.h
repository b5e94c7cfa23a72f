#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

// The points p with Dot(normal, p) + distance = 0; normal is a unit vector pointing to the positive side.
struct Plane
{
    Vector3 normal = Vector3::Up;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    Plane(const Vector3& normal, const Vector3& point);
    // Through three points; the normal follows a → b → c clockwise seen from its positive side.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    Plane Flipped() const { return {-normal, -distance}; }

    // Where the ray meets the plane: enter is the distance along it. False when parallel (enter 0) or when
    // the plane lies behind the origin (enter negative: the meeting point of the line, behind the ray).
    bool Raycast(const Ray& ray, float& enter) const;

    // The single point on all three planes; false (point unchanged) when two of them are parallel.
    static bool Intersection3Planes(const Plane& a, const Plane& b, const Plane& c, Vector3& point);
};
