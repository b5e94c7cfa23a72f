/*
 * Generates the built-in meshes from formulas. Make picks a shape, the shape feeds points and
 * normals to a MeshBuilder, and Build moves the collected arrays into a Mesh. Most shapes are
 * grids over two parameters from 0 to 1, bent into place by a function passed to Grid; the box and
 * the cylinder's caps place their vertices directly. Shapes need not care about winding, but they
 * must supply correct normals, because Triangle derives the winding from them. Get shares one set
 * of meshes, while Create builds anew.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <array>
#include <vector>

namespace
{
constexpr int RoundSegments = 24; // around the Y axis of spheres, capsules, cylinders
constexpr int SphereRings = 16;   // pole to pole
constexpr int CapsuleCapRings = 8;
constexpr int PlaneCells = 10;
constexpr float PlaneSize = 10.0f;

// Holds each enumerator once. Get uses the enum value as an index into an array of this length, so
// a new type must be added here and the values must keep running from 0 without gaps.
constexpr std::array<PrimitiveType, 6> AllTypes = {PrimitiveType::Box,     PrimitiveType::Sphere,
                                                   PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                                   PrimitiveType::Plane,   PrimitiveType::Quad};

// Collects vertices and triangles; every triangle is wound so its face points along its vertices' normals,
// which keeps the clockwise-front rule in one place for every shape.
struct MeshBuilder
{
    // The first three arrays run in parallel, one entry per vertex, and triangles indexes into
    // them. Adding through Vertex keeps them the same length.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Vertex(const Vector3& position, const Vector3& normal, const Vector2& texture)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(positions.size()) - 1;
    }

    void Triangle(int a, int b, int c)
    {
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The bottom ring of a sphere collapses to one point, so one of the two triangles in each
        // quad there has no area.
        if (face.SqrMagnitude() <= 0.0f) // degenerate at a pole: nothing to draw
            return;
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        // Corners (0,0,0), (1,0,0), (0,0,1) give a face of (0,-1,0); with normals pointing up the
        // dot product is -3, so b and c change places.
        if (Vector3::Dot(face, outward) < 0.0f)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Corners in order around the quad.
    void Quad(int a, int b, int c, int d)
    {
        // Splits along the diagonal from a to c. Corners given out of order would make the two
        // triangles overlap instead of filling the quad.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (columns + 1) x (rows + 1) vertices from a point function, stitched into quads.
    template <typename PointAt> void Grid(int columns, int rows, PointAt pointAt)
    {
        // Indices are offset by what is already there, so several grids can go into one builder,
        // as the capsule does.
        const int first = static_cast<int>(positions.size());
        // Both ends are included, so a shape that closes on itself gets two vertices at the seam,
        // in the same place but with u at 0 and at 1. Without the second, the last column's
        // texture would run backwards across the whole image.
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column)
            {
                const float u = static_cast<float>(column) / columns;
                const float v = static_cast<float>(row) / rows;
                Vector3 position, normal;
                pointAt(u, v, position, normal);
                Vertex(position, normal, {u, v});
            }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                // A row holds columns + 1 vertices. With 10 columns, row 2, column 3 starts at 25
                // and its quad is 25, 26, 37, 36.
                const int a = first + row * (columns + 1) + column;
                Quad(a, a + 1, a + columns + 2, a + columns + 1);
            }
    }

    std::unique_ptr<Mesh> Build(const char* name)
    {
        auto mesh = std::make_unique<Mesh>(name);
        // The arrays are moved out, so a builder serves for one mesh.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

Vector3 AroundY(float u, float radius, float y)
{
    const float angle = u * 2.0f * Mathf::PI;
    // u = 0 lies on +Z and u = 0.25 on +X; u = 1 comes back to the start.
    return {Mathf::Sin(angle) * radius, y, Mathf::Cos(angle) * radius};
}

void AddBox(MeshBuilder& builder)
{
    const Vector3 axes[3] = {Vector3::Right, Vector3::Up, Vector3::Forward};
    // The faces share no vertices, since a corner needs a different normal on each of its three
    // faces: 24 vertices and 12 triangles in all.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f})
        {
            const Vector3 normal = axes[axis] * side;
            // The other two axes span the face: for Up they are Forward and Right. The opposite
            // side uses the same pair, which reverses its winding, and Triangle puts that right.
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 centre = normal * 0.5f;
            const int a = builder.Vertex(centre - u - v, normal, {0, 0});
            const int b = builder.Vertex(centre + u - v, normal, {1, 0});
            const int c = builder.Vertex(centre + u + v, normal, {1, 1});
            const int d = builder.Vertex(centre - u + v, normal, {0, 1});
            builder.Quad(a, b, c, d);
        }
}

// A band of a sphere between two polar angles (0 at the bottom pole), its centre raised by lift.
void AddSphereBand(MeshBuilder& builder, float radius, float lift, float polarFrom, float polarTo, int rings)
{
    builder.Grid(RoundSegments, rings, [&](float u, float v, Vector3& position, Vector3& normal) {
        const float polar = polarFrom + v * (polarTo - polarFrom);
        // Polar 0 gives straight down, half of PI a horizontal direction and PI straight up. The
        // result has unit length, so it serves as the normal and, scaled by radius, as the
        // position.
        normal = AroundY(u, Mathf::Sin(polar), -Mathf::Cos(polar));
        position = normal * radius + Vector3(0, lift, 0);
    });
}

void AddCapsule(MeshBuilder& builder)
{
    constexpr float radius = 0.5f;
    constexpr float halfShaft = 0.5f; // 2 m in all: two 0.5 m caps around a 1 m shaft
    // The lower half-sphere is centred at y = -0.5 and reaches -1; the upper mirrors it to +1.
    // Where they meet the shaft, both sides have horizontal normals, so the shading runs on
    // without a crease.
    AddSphereBand(builder, radius, -halfShaft, 0.0f, Mathf::PI * 0.5f, CapsuleCapRings);
    AddSphereBand(builder, radius, halfShaft, Mathf::PI * 0.5f, Mathf::PI, CapsuleCapRings);
    builder.Grid(RoundSegments, 1, [&](float u, float v, Vector3& position, Vector3& normal) {
        normal = AroundY(u, 1.0f, 0.0f);
        position = AroundY(u, radius, (v - 0.5f) * 2.0f * halfShaft);
    });
}

void AddCylinder(MeshBuilder& builder)
{
    constexpr float radius = 0.5f;
    builder.Grid(RoundSegments, 1, [&](float u, float v, Vector3& position, Vector3& normal) {
        normal = AroundY(u, 1.0f, 0.0f);
        position = AroundY(u, radius, v * 2.0f - 1.0f);
    });
    // The caps repeat the rim with vertices of their own, because their normals point along Y
    // while those of the wall point sideways.
    for (float side : {1.0f, -1.0f})
    {
        const Vector3 normal = Vector3::Up * side;
        const int centre = builder.Vertex({0, side, 0}, normal, {0.5f, 0.5f});
        const int first = static_cast<int>(builder.positions.size());
        // One rim vertex more than there are segments, so the last triangle can use first + i + 1
        // without wrapping round.
        for (int i = 0; i <= RoundSegments; ++i)
        {
            const Vector3 rim = AroundY(static_cast<float>(i) / RoundSegments, radius, side);
            // The rim lies 0.5 from the axis, so x and z shifted by 0.5 fill the 0 to 1 texture
            // range.
            builder.Vertex(rim, normal, {0.5f + rim.x, 0.5f + rim.z});
        }
        for (int i = 0; i < RoundSegments; ++i)
            builder.Triangle(centre, first + i, first + i + 1);
    }
}

std::unique_ptr<Mesh> Make(PrimitiveType type)
{
    MeshBuilder builder;
    switch (type)
    {
    case PrimitiveType::Box:
        AddBox(builder);
        break;
    case PrimitiveType::Sphere:
        AddSphereBand(builder, 0.5f, 0.0f, 0.0f, Mathf::PI, SphereRings);
        break;
    case PrimitiveType::Capsule:
        AddCapsule(builder);
        break;
    case PrimitiveType::Cylinder:
        AddCylinder(builder);
        break;
    case PrimitiveType::Plane:
        builder.Grid(PlaneCells, PlaneCells, [](float u, float v, Vector3& position, Vector3& normal) {
            normal = Vector3::Up;
            position = {(u - 0.5f) * PlaneSize, 0.0f, (v - 0.5f) * PlaneSize};
        });
        break;
    case PrimitiveType::Quad:
        builder.Grid(1, 1, [](float u, float v, Vector3& position, Vector3& normal) {
            normal = Vector3::Back;
            position = {u - 0.5f, v - 0.5f, 0.0f};
        });
        break;
    }
    return builder.Build(PrimitiveMesh::GetName(type));
}
} // namespace

const Mesh& PrimitiveMesh::Get(PrimitiveType type)
{
    // The first call builds all six shapes, and later calls just look one up. Initialising a local
    // static is thread-safe in C++, and the meshes stay at the same address until the program
    // exits.
    static const std::array<std::unique_ptr<Mesh>, AllTypes.size()> shared = [] {
        std::array<std::unique_ptr<Mesh>, AllTypes.size()> meshes;
        for (PrimitiveType each : AllTypes)
            meshes[static_cast<int>(each)] = Make(each);
        return meshes;
    }();
    return *shared[static_cast<int>(type)];
}

std::unique_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type)
{
    return Make(type);
}

const char* PrimitiveMesh::GetName(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::Box:
        return "Cube";
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    // Reached just for a value outside the enum; it keeps the result a valid string.
    return "Cube";
}

bool PrimitiveMesh::FromName(const std::string& name, PrimitiveType& type)
{
    // Matching is exact, including case. The box answers to both \"Cube\", the name GetName gives,
    // and \"Box\".
    for (PrimitiveType each : AllTypes)
        if (name == GetName(each) || (each == PrimitiveType::Box && name == "Box"))
        {
            type = each;
            return true;
        }
    Log::Error("PrimitiveMesh: '", name,
               "' is not a built-in mesh (Cube, Sphere, Capsule, Cylinder, Plane, Quad)");
    return false;
}
