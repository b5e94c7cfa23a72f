/*
 * Checks each built-in shape against a table of expected size and facing, then the name lookup and
 * the independence of created copies. The shape test reads the shared meshes, so none of the tests
 * may alter what Get returns.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

struct PrimitiveCase
{
    const char* name;
    PrimitiveType type;
    Vector3 size;
    bool closed;    // every face points away from the centre
    Vector3 facing; // for open shapes: the one direction every face points
};

const PrimitiveCase PrimitiveCases[] = {
    {"Box", PrimitiveType::Box, {1, 1, 1}, true, {}},
    {"Sphere", PrimitiveType::Sphere, {1, 1, 1}, true, {}},
    {"Capsule", PrimitiveType::Capsule, {1, 2, 1}, true, {}},
    {"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
    {"Plane", PrimitiveType::Plane, {10, 0, 10}, false, {0, 1, 0}},
    {"Quad", PrimitiveType::Quad, {1, 1, 0}, false, {0, 0, -1}},
};

class PrimitiveMeshShape : public testing::TestWithParam<PrimitiveCase>
{
};

// A front face winds clockwise seen from outside; a shape wound the other way vanishes under back-face
// culling, so every triangle is checked against where outside is.
TEST_P(PrimitiveMeshShape, HasItsSizeAndEveryFaceFacesOut)
{
    const Mesh& mesh = PrimitiveMesh::Get(GetParam().type);
    EXPECT_EQ(mesh.GetBounds().center, Vector3::Zero);
    EXPECT_EQ(mesh.GetBounds().Size(), GetParam().size);
    ASSERT_GT(mesh.GetTriangleCount(), 0);
    EXPECT_EQ(mesh.GetNormals().size(), mesh.GetVertices().size());
    EXPECT_EQ(mesh.GetUV().size(), mesh.GetVertices().size());

    const auto& v = mesh.GetVertices();
    const auto& t = mesh.GetTriangles();
    // Counted over the whole mesh and checked once, so a badly wound shape gives one failure with
    // a number instead of one per triangle.
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3)
    {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The closed shapes are convex and centred on the origin, so the middle of a triangle,
        // taken as a direction, points outward.
        const Vector3 outside =
            GetParam().closed ? (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f : GetParam().facing;
        // Zero counts as a failure too, which also catches triangles without area.
        if (Vector3::Dot(face, outside) <= 0.0f)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, PrimitiveMeshShape, testing::ValuesIn(PrimitiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshTest, NamesRoundTripAndAnUnknownNameIsRefused)
{
    for (const PrimitiveCase& each : PrimitiveCases)
    {
        PrimitiveType type = PrimitiveType::Quad;
        ASSERT_TRUE(PrimitiveMesh::FromName(PrimitiveMesh::GetName(each.type), type));
        EXPECT_EQ(type, each.type);
    }
    LogCapture log;
    // Preset to a value the lookup would have to overwrite, so the check below shows that a failed
    // call leaves it alone.
    PrimitiveType type = PrimitiveType::Sphere;
    EXPECT_FALSE(PrimitiveMesh::FromName("Teapot", type));
    EXPECT_EQ(type, PrimitiveType::Sphere);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Teapot'"));
}

TEST(PrimitiveMeshTest, CreateGivesAnEditableCopyThatLeavesTheSharedMeshAlone)
{
    auto copy = PrimitiveMesh::Create(PrimitiveType::Box);
    copy->Clear();
    // Six faces of two triangles each, still there after the copy was emptied.
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Box).GetTriangleCount(), 12);
}
