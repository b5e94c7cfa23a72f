/*
 * Works on axis-aligned boxes stored as centre and half size. Most queries first turn that into
 * min and max corners, and growing a box computes new corners and hands them to SetMinMax, which
 * converts back.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

#include <cmath>

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    extents = (max - min) * 0.5f;
    // Uses the extents just computed, so the two assignments must stay in this order.
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const
{
    Vector3 min = Min();
    Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    // Clamps each axis on its own: in a box from -1 to 1, an x of 5 becomes 1 while an x of 0.2
    // stays.
    return Vector3::Min(Vector3::Max(point, Min()), Max());
}

float Bounds::SqrDistance(const Vector3& point) const
{
    return (ClosestPoint(point) - point).SqrMagnitude();
}

void Bounds::Encapsulate(const Vector3& point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount)
{
    extents += Vector3(amount, amount, amount) * 0.5f;
}

bool Bounds::Intersects(const Bounds& other) const
{
    Vector3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
    // Boxes overlap only if their ranges meet on all three axes; touching faces count.
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    // Slabs: the ray is inside the box between the latest entry and the earliest exit over the three axes.
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    Vector3 min = Min(), max = Max();
    for (int axis = 0; axis < 3; ++axis)
    {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces. It either misses outright or leaves
        // the interval unchanged, and the division by zero is avoided.
        if (direction == 0.0f)
        {
            if (origin < min[axis] || origin > max[axis])
                return false;
            continue;
        }
        float near = (min[axis] - origin) / direction;
        float far = (max[axis] - origin) / direction;
        // A negative direction meets the max face first, so the two are put back in order.
        if (near > far)
            std::swap(near, far);
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
    }
    // Either the slab intervals share no point, or the whole box lies behind the origin. distance
    // is left untouched on a miss.
    if (exit < enter || exit < 0.0f)
        return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
