#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <string>
#include <vector>

// Triangles in an object's own frame. Front faces wind clockwise seen from outside (left-handed world), so
// Cross(b - a, c - a) points out of the face. Game code may rebuild a mesh every frame: each change bumps
// the version, and the backend uploads again only when the version moved.
class Mesh
{
public:
    explicit Mesh(std::string name = {});

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    void Clear(); // no vertices, no triangles, empty bounds
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> values);
    void SetUV(std::vector<Vector2> values);
    void SetBoneIndices(std::vector<int> values); // one bone per vertex, for jointed stand-in figures
    // Indices into the vertices, three a triangle; a triangle naming a missing vertex is dropped with an
    // error.
    void SetTriangles(std::vector<int> indices);

    const std::vector<Vector3>& GetVertices() const { return vertices; }
    const std::vector<Vector3>& GetNormals() const { return normals; }
    const std::vector<Vector2>& GetUV() const { return uv; }
    const std::vector<int>& GetBoneIndices() const { return boneIndices; }
    const std::vector<int>& GetTriangles() const { return triangles; }
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    int GetTriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Area-weighted face normals averaged at each vertex (shared vertices give smooth shading).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }

    std::uint64_t GetVersion() const { return version; }
    const GpuSlot& GetGpuSlot() const { return gpu; }

private:
    void Changed() { ++version; }

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> boneIndices;
    std::vector<int> triangles;
    Bounds bounds;
    std::uint64_t version = 1;
    GpuSlot gpu;
};
