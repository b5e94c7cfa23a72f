/*
 * Checks derived normals and bounds, index validation, version bumps and copying. The fixture's
 * quad uses four shared vertices and two triangles, and the copy test builds its own triangle.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

// A 2 x 1 quad in the XZ plane, wound to face up, as game code builds a ring or a road strip.
class MeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Vertices go in first; against an empty mesh every triangle would be dropped.
        mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {2, 0, 1}, {2, 0, 0}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    }

    Mesh mesh{"Strip"};
};

TEST_F(MeshTest, RecalculatedNormalsPointOutOfClockwiseFaces)
{
    // Both faces give (0,2,0), so the corners on the shared diagonal sum to (0,4,0) and the others
    // to (0,2,0); all normalise to up.
    mesh.RecalculateNormals();

    ASSERT_EQ(mesh.GetNormals().size(), 4u);
    for (const Vector3& normal : mesh.GetNormals())
        EXPECT_EQ(normal, Vector3::Up);
}

TEST_F(MeshTest, RecalculatedBoundsHoldEveryVertex)
{
    mesh.RecalculateBounds();

    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(2, 0, 1));
}

TEST_F(MeshTest, TrianglesNamingMissingVerticesAreDroppedWithAnError)
{
    LogCapture log;

    // Eleven indices: the last two are cut off, leaving (0,1,2), (0,2,9) and (3,-1,0). With four
    // vertices, 9 is too high and -1 too low, so only the first triangle stays.
    mesh.SetTriangles({0, 1, 2, 0, 2, 9, 3, -1, 0, 1, 2});

    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Strip'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one for the loose indices, one for the bad triangles";
}

TEST_F(MeshTest, EveryChangeMovesTheVersionSoTheCardCopyIsRefreshed)
{
    auto before = mesh.GetVersion();
    // Even an empty list counts as a change.
    mesh.SetUV({});
    EXPECT_GT(mesh.GetVersion(), before);
    before = mesh.GetVersion();
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.GetVersion(), before);
    before = mesh.GetVersion();
    mesh.Clear();
    EXPECT_GT(mesh.GetVersion(), before);
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
}

TEST(MeshCopyTest, ACopyKeepsTheGeometryButNotTheCardCopy)
{
    class Marker : public GpuResource
    {
    };
    Mesh original("Original");
    original.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    original.SetTriangles({0, 1, 2});
    // Gives the original a resource, so the null slot in the copy below shows that copying leaves
    // it behind rather than that there was none.
    original.GetGpuSlot().Set(std::make_unique<Marker>());

    const Mesh copy = original;

    EXPECT_EQ(copy.GetTriangleCount(), 1);
    EXPECT_EQ(copy.GetGpuSlot().Get(), nullptr);
    EXPECT_NE(original.GetGpuSlot().Get(), nullptr);
}
