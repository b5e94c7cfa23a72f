#include "engine/render/Primitives.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

struct ShapeCase
{
    const char* name;
    PrimitiveType type;
    Vector3 from;      // a ray from here straight down
    float hitDistance; // to the collider's top when it matches the mesh
};

// Each ray comes down onto the shape's top: the collider must match the mesh's size and lie the same
// way up, or the hit lands elsewhere (a capsule lying on its side, a radius of 1 instead of 0.5, a
// cylinder's flat top rounded off).
const ShapeCase ShapeCases[] = {
    {"Box", PrimitiveType::Box, {0, 5, 0}, 4.5f},
    {"Sphere", PrimitiveType::Sphere, {0, 5, 0}, 4.5f},
    {"Capsule", PrimitiveType::Capsule, {0, 5, 0}, 4.0f},
    {"Cylinder", PrimitiveType::Cylinder, {0, 5, 0.3f}, 4.0f},
    {"Plane", PrimitiveType::Plane, {4, 5, -4}, 5.0f},
};

class PrimitiveShapes : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(PrimitiveShapes, ComeWithTheMeshAndAColliderOfTheSameShape)
{
    HeadlessRunner runner;
    GameObject& shape = Primitives::Create(runner.GetScene(), GetParam().type);
    runner.StepPhysics();

    EXPECT_EQ(shape.GetComponent<MeshFilter>()->GetSharedMesh(), &PrimitiveMesh::Get(GetParam().type));
    EXPECT_NE(shape.GetComponent<MeshRenderer>(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(GetParam().from, Vector3::Down, hit, 10.0f));
    EXPECT_NEAR(hit.distance, GetParam().hitDistance, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes, testing::ValuesIn(ShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, WithoutAColliderNothingStopsARay)
{
    HeadlessRunner runner;
    Primitives::Create(runner.GetScene(), PrimitiveType::Box, false);
    runner.StepPhysics();

    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down, 10.0f));
}
