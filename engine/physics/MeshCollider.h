#pragma once

#include "engine/physics/Collider.h"

#include <vector>

// Triangles as a collider: exact for static scenery; a moving body uses their convex hull (set
// convex, or the world does it and says so).
class MeshCollider : public Collider
{
public:
    void Reflect(FieldVisitor& visitor) override;
    ColliderShape GetShape() const override;

    // triangles: three indices into vertices per triangle; out-of-range indices drop their triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& GetVertices() const { return vertices; }
    const std::vector<int>& GetTriangles() const { return triangles; }
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

private:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool convex = false;
};
