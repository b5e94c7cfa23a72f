#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

// An axis-aligned box: a centre and half its size along each axis.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const; // faces included
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const; // 0 inside
    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount); // the size grows by amount on every axis
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to where it enters the box (0 when it starts inside); false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

bool operator==(const Bounds& a, const Bounds& b); // approximate, as for vectors
