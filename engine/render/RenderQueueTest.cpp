/*
 * Checks what a queue keeps, how it groups that into draws and in what order, for a camera's view
 * and for the sun's. A test fills items through Add, runs one build over the list, then reads back
 * the batches or the visible count. No scene or backend takes part: the items are filled in by
 * hand and point at the fixture's materials and at shared primitive meshes.
 */
#include "engine/render/RenderQueue.h"

#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderView.h"
#include "engine/render/ViewTransform.h"

#include <gtest/gtest.h>

// A camera at the origin looking along +Z with a 100 m far clip, and items placed along its view.
class RenderQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        view.viewProjection = ViewTransform::Perspective(60, 1, 0.3f, 100) *
                              ViewTransform::WorldToView(Vector3::Zero, Quaternion::Identity);
        glass.SetColor({1, 1, 1, 0.5f});
    }

    // The reference leads into items and holds until a later Add makes the vector grow, so tests
    // reserve room first and change the item at once. Matrix and bounds are set separately and
    // must agree.
    DrawItem& Add(const Mesh& mesh, const Material& material, float z, int layer = 0)
    {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.model = Matrix4x4::Translate({0, 0, z});
        item.worldBounds = Bounds({0, 0, z}, {1, 1, 1});
        item.layer = layer;
        items.push_back(item);
        return items.back();
    }

    // Column-major storage puts the translation in elements 12 to 14, so z is at 3 * 4 + 2 = 14.
    static float Z(const InstanceData& instance) { return instance.model[14]; }

    RenderView view;
    RenderQueue queue;
    std::vector<DrawItem> items;
    const Mesh& box = PrimitiveMesh::Get(PrimitiveType::Box);
    const Mesh& sphere = PrimitiveMesh::Get(PrimitiveType::Sphere);
    Material red{"Diffuse"};
    Material blue{"Diffuse"};
    Material glass{"Diffuse"};
};

TEST_F(RenderQueueTest, OpaqueItemsBatchByMeshAndMaterialNearestFirst)
{
    items.reserve(8);
    Add(box, red, 40);
    Add(box, blue, 10);
    Add(box, red, 5);
    Add(sphere, red, 20);
    Add(box, red, 150); // beyond the far clip
    Add(box, red, -10); // behind

    queue.Build(view, items);

    // Four of the six items survive. The red box at 40 joins the red box at 5 although the blue
    // box and the sphere are nearer than it, so batches rank by their nearest instance: 5, 10, 20.
    ASSERT_EQ(queue.GetOpaque().size(), 3u);
    const DrawBatch& first = queue.GetOpaque()[0];
    EXPECT_EQ(first.mesh, &box);
    EXPECT_EQ(first.material, &red);
    ASSERT_EQ(first.instances.size(), 2u);
    EXPECT_FLOAT_EQ(Z(first.instances[0]), 5);
    EXPECT_FLOAT_EQ(Z(first.instances[1]), 40);
    EXPECT_EQ(queue.GetOpaque()[1].material, &blue);
    EXPECT_EQ(queue.GetOpaque()[2].mesh, &sphere);
    EXPECT_EQ(queue.GetVisibleCount(), 4);
    EXPECT_EQ(queue.GetTriangleCount(), 3 * 12 + sphere.GetTriangleCount());
}

TEST_F(RenderQueueTest, BlendedItemsDrawFarthestFirstAndOnlyNeighboursMerge)
{
    items.reserve(8);
    Add(box, glass, 10);
    Add(box, glass, 30);
    Add(sphere, glass, 20);
    Add(box, red, 15).tint = {1, 1, 1, 0.4f}; // a per-renderer fade makes even an opaque material blend

    queue.Build(view, items);

    // The glass boxes at 30 and 10 share mesh and material, yet one batch for both would break the
    // depth order, with the sphere at 20 and the faded box at 15 between them.
    EXPECT_TRUE(queue.GetOpaque().empty());
    const auto& blended = queue.GetBlended();
    ASSERT_EQ(blended.size(), 4u) << "box 30, sphere 20, faded box 15, box 10: no two neighbours share both";
    EXPECT_FLOAT_EQ(Z(blended[0].instances[0]), 30);
    EXPECT_EQ(blended[1].mesh, &sphere);
    EXPECT_EQ(blended[2].material, &red);
    EXPECT_FLOAT_EQ(Z(blended[3].instances[0]), 10);
}

TEST_F(RenderQueueTest, CullingMaskDropsLayersTheCameraDoesNotDraw)
{
    items.reserve(4);
    Add(box, red, 10, 0);
    Add(box, red, 12, 21);
    // Layer n is bit n of the mask: every bit but 21 is set, so layer 0 stays.
    view.cullingMask = ~(1u << 21);

    queue.Build(view, items);

    EXPECT_EQ(queue.GetVisibleCount(), 1);
}

TEST_F(RenderQueueTest, ItemsWithoutMeshMaterialOrTrianglesAreSkipped)
{
    Mesh empty("Empty");
    items.reserve(4);
    Add(empty, red, 10);
    Add(box, red, 10).material = nullptr;
    Add(box, red, 10).mesh = nullptr;

    queue.Build(view, items);

    EXPECT_EQ(queue.GetVisibleCount(), 0);
}

TEST_F(RenderQueueTest, CastersIgnoreTheCameraButNotTheSunsView)
{
    items.reserve(4);
    Add(box, red, -10); // behind the camera, still in the sun's box below
    Add(box, glass, 5);
    Add(box, red, 5).castsShadows = false;
    const Frustum sun(ViewTransform::Orthographic(50, 1, 0, 200) *
                      ViewTransform::WorldToView({0, 100, 0}, Quaternion::Euler(90, 0, 0)));

    queue.BuildCasters(sun, items);

    EXPECT_EQ(queue.GetVisibleCount(), 1) << "blended items and non-casters cast nothing";
}
