#include "engine/math/Plane.h"

#include <cmath>

// Below this |cosine| between a ray and the plane they count as parallel.
constexpr float ParallelCosine = 1e-6f;
// Below this |triple product| of three plane normals two of the planes are parallel.
constexpr float ParallelTripleProduct = 1e-6f;

Plane::Plane(const Vector3& normal, const Vector3& point)
    : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point))
{
}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
{
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    float cosine = Vector3::Dot(ray.direction, normal);
    if (std::fabs(cosine) < ParallelCosine)
    {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / cosine;
    return enter > 0.0f;
}

bool Plane::Intersection3Planes(const Plane& a, const Plane& b, const Plane& c, Vector3& point)
{
    Vector3 bc = Vector3::Cross(b.normal, c.normal);
    float triple = Vector3::Dot(a.normal, bc);
    if (std::fabs(triple) < ParallelTripleProduct)
        return false;
    // p = −(d1 (n2 × n3) + d2 (n3 × n1) + d3 (n1 × n2)) / (n1 · (n2 × n3))
    Vector3 sum = bc * a.distance + Vector3::Cross(c.normal, a.normal) * b.distance +
                  Vector3::Cross(a.normal, b.normal) * c.distance;
    point = sum * (-1.0f / triple);
    return true;
}
