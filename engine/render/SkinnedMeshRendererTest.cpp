/*
 * Runs a skinned renderer in a headless scene with a null backend and checks its bounds and
 * triangle count without bones, with two bones, and after one bone is destroyed. The mesh is two
 * boxes that overlap exactly until posed, so the edges of the bounds show which frame each half
 * followed.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace
{
// Two unit boxes in one mesh: the first half of the vertices on bone 0, the second on bone 1.
Mesh TwoPartMesh()
{
    const Mesh& box = PrimitiveMesh::Get(PrimitiveType::Box);
    std::vector<Vector3> vertices = box.GetVertices();
    std::vector<Vector3> normals = box.GetNormals();
    std::vector<int> triangles = box.GetTriangles();
    const int count = box.GetVertexCount();
    std::vector<int> boneIndices(static_cast<std::size_t>(count), 0);
    // Copies from the box, not from the vector being grown, so the source iterators stay valid.
    vertices.insert(vertices.end(), box.GetVertices().begin(), box.GetVertices().end());
    normals.insert(normals.end(), box.GetNormals().begin(), box.GetNormals().end());
    // Growing fills only the new half with 1; the first half keeps its 0.
    boneIndices.resize(static_cast<std::size_t>(count) * 2, 1);
    // The second box's vertices start at count, so its indices shift by that much.
    for (int index : box.GetTriangles())
        triangles.push_back(index + count);
    Mesh mesh("TwoParts");
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetBoneIndices(std::move(boneIndices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
    return mesh;
}
} // namespace

class SkinnedMeshRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        GameObject& eye = runner.GetScene().CreateGameObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -20});
        eye.AddComponent<Camera>();
        figure.GetTransform().SetPosition({0, 0, 5});
        skin.SetSharedMesh(&mesh);
        hip.GetTransform().SetPosition({-2, 0, 5});
        hand.GetTransform().SetPosition({2, 0, 5});
    }

    // Members are built in this order: the runner comes first because the objects below are
    // created in its scene.
    HeadlessRunner runner;
    NullBackend backend;
    Mesh mesh = TwoPartMesh();
    GameObject& figure = runner.GetScene().CreateGameObject("Figure");
    SkinnedMeshRenderer& skin = figure.AddComponent<SkinnedMeshRenderer>();
    GameObject& hip = runner.GetScene().CreateGameObject("Hip");
    GameObject& hand = runner.GetScene().CreateGameObject("Hand");
};

TEST_F(SkinnedMeshRendererTest, WithoutBonesTheMeshFollowsItsObject)
{
    runner.Step();

    // Two boxes of 12 triangles each.
    EXPECT_EQ(backend.GetViews().at(0).triangles, 24);
    EXPECT_EQ(skin.GetBounds().center, Vector3(0, 0, 5));
    EXPECT_TRUE(skin.IsVisible());
}

TEST_F(SkinnedMeshRendererTest, EachPartFollowsItsOwnBone)
{
    skin.SetBones({&hip.GetTransform(), &hand.GetTransform()});
    // A unit box around the hip at x = -2 reaches -2.5 and one around the hand at x = 2 reaches
    // 2.5. The figure's own position must not be added on top.
    EXPECT_EQ(skin.GetBounds().Min(), Vector3(-2.5f, -0.5f, 4.5f));
    EXPECT_EQ(skin.GetBounds().Max(), Vector3(2.5f, 0.5f, 5.5f));

    hand.GetTransform().SetPosition({6, 3, 5}); // the animator moves one bone
    runner.Step();

    EXPECT_EQ(skin.GetBounds().Min(), Vector3(-2.5f, -0.5f, 4.5f)) << "the hip's part stays";
    // The hand's half reaches 6 + 0.5 and 3 + 0.5.
    EXPECT_EQ(skin.GetBounds().Max(), Vector3(6.5f, 3.5f, 5.5f));
    EXPECT_EQ(backend.GetViews().at(0).triangles, 24);
}

TEST_F(SkinnedMeshRendererTest, APartWhoseBoneIsGoneFallsBackToTheObject)
{
    skin.SetBones({&hip.GetTransform(), &hand.GetTransform()});
    Object::Destroy(hand);
    runner.Step(); // destruction lands at the end of the frame

    // This second frame is the first one drawn with the bone already gone.
    runner.Step();

    EXPECT_EQ(skin.GetBones()[1], nullptr);
    // The hand's half now sits around the figure at x = 0 and ends at 0.5. The hip's half ends at
    // -1.5, so it does not decide the maximum.
    EXPECT_EQ(skin.GetBounds().Max(), Vector3(0.5f, 0.5f, 5.5f));
    EXPECT_EQ(backend.GetViews().at(0).triangles, 24);
}
