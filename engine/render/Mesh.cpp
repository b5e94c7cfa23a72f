/*
 * Holds a mesh's vertex streams and triangle list and derives normals and bounds from them.
 * Setters take their data by value, move it in and bump the version. Positions must be set before
 * triangles, because indices are checked against the vertex count of that moment. Normals and
 * bounds are not refreshed by the setters; callers ask for them once the geometry is in place.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <utility>

Mesh::Mesh(std::string name) : name(std::move(name)) {}

// The name survives, and the version still moves on, so a cleared mesh counts as a change like any
// other.
void Mesh::Clear()
{
    vertices.clear();
    normals.clear();
    uv.clear();
    boneIndices.clear();
    triangles.clear();
    bounds = Bounds();
    Changed();
}

void Mesh::SetVertices(std::vector<Vector3> positions)
{
    vertices = std::move(positions);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> values)
{
    normals = std::move(values);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> values)
{
    uv = std::move(values);
    Changed();
}

void Mesh::SetBoneIndices(std::vector<int> values)
{
    boneIndices = std::move(values);
    Changed();
}

void Mesh::SetTriangles(std::vector<int> indices)
{
    if (indices.size() % 3 != 0)
    {
        Log::Error("Mesh '", name, "': ", indices.size(),
                   " triangle indices are not a multiple of 3, dropping the last ", indices.size() % 3);
        // Cutting the tail to a multiple of 3 lets the loop below read i + 1 and i + 2 without a
        // further check.
        indices.resize(indices.size() - indices.size() % 3);
    }
    triangles.clear();
    triangles.reserve(indices.size());
    const int count = GetVertexCount();
    int dropped = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3)
    {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A single bad index discards the whole triangle, so the stored list keeps its groups of
        // three and can index vertices directly.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
        {
            ++dropped;
            continue;
        }
        triangles.insert(triangles.end(), {a, b, c});
    }
    if (dropped > 0)
        Log::Error("Mesh '", name, "': ", dropped, " triangles name vertices outside 0..", count - 1,
                   ", dropped them");
    Changed();
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(vertices.size(), Vector3::Zero);
    for (std::size_t i = 0; i < triangles.size(); i += 3)
    {
        const Vector3& a = vertices[triangles[i]];
        const Vector3& b = vertices[triangles[i + 1]];
        const Vector3& c = vertices[triangles[i + 2]];
        // For corners (0,0,0), (0,0,1), (2,0,1) this gives (0,2,0): length 2 for an area of 1,
        // pointing up.
        const Vector3 face = Vector3::Cross(b - a, c - a); // its length is twice the area: the weight
        for (int k = 0; k < 3; ++k)
            sums[triangles[i + k]] += face;
    }
    // Normalising only after all faces are added is what keeps the area weighting.
    for (Vector3& sum : sums)
        sum = sum.Normalized();
    normals = std::move(sums);
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty())
    {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 low = vertices.front();
    Vector3 high = vertices.front();
    for (const Vector3& v : vertices)
    {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds = Bounds((low + high) * 0.5f, high - low);
}
