/*
 * Checks colliders through a running headless scene rather than in isolation. One table places
 * shapes with a transform and compares their world boxes; another loads templates with unusable
 * values and expects one error and the default in its place. The last two tests drop bodies to see
 * how a mesh behaves as static ground and as part of a moving body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// World boxes follow the shape, its centre, and the object's position, rotation and scale.
struct BoundsCase
{
    const char* name;
    // Adds the collider and sets its shape through the setters, after the object has been placed.
    std::function<Collider&(GameObject&)> add;
    Vector3 position;
    Vector3 eulerDegrees;
    Vector3 scale;
    // The expected centre and extents are in world space; extents are half the box's full size.
    Vector3 center;
    Vector3 extents;
};

const BoundsCase BoundsCases[] = {
    {"ScaledBoxWithCentre",
     [](GameObject& o) -> Collider& {
         // The scale of 2 on x gives a full width of 2 * 2 = 4, so an extent of 2. The centre is
         // the position (10, 0, 0) plus the local offset (0, 1, 0), which the scale leaves alone
         // since x is 0 and y is scaled by 1.
         BoxCollider& box = o.AddComponent<BoxCollider>();
         box.SetSize({2, 1, 4});
         box.SetCenter({0, 1, 0});
         return box;
     },
     {10, 0, 0},
     {0, 0, 0},
     {2, 1, 1},
     {10, 1, 0},
     {2, 0.5f, 2}},
    {"BoxTurnedAQuarter",
     [](GameObject& o) -> Collider& {
         // A quarter turn about y swaps the x and z extents: (1, 0.5, 2) becomes (2, 0.5, 1).
         BoxCollider& box = o.AddComponent<BoxCollider>();
         box.SetSize({2, 1, 4});
         return box;
     },
     {0, 0, 0},
     {0, 90, 0},
     {1, 1, 1},
     {0, 0, 0},
     {2, 0.5f, 1}},
    {"SphereTakesItsLargestScale",
     [](GameObject& o) -> Collider& {
         // A sphere stays round under uneven scale, so the largest factor counts on all axes: 0.5
         // * 3 = 1.5.
         SphereCollider& sphere = o.AddComponent<SphereCollider>();
         sphere.SetRadius(0.5f);
         return sphere;
     },
     {0, 5, 0},
     {0, 0, 0},
     {1, 3, 2},
     {0, 5, 0},
     {1.5f, 1.5f, 1.5f}},
    {"CapsuleAlongZ",
     [](GameObject& o) -> Collider& {
         // Height includes the round ends, so the z extent is 3 / 2 = 1.5 while x and y keep the
         // radius of 0.5.
         CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.5f);
         capsule.SetHeight(3.0f);
         capsule.SetDirection(2);
         return capsule;
     },
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0.5f, 0.5f, 1.5f}},
};

class ColliderBounds : public testing::TestWithParam<BoundsCase>
{
};

TEST_P(ColliderBounds, WorldBoxFitsTheShapeAsPlaced)
{
    const BoundsCase& c = GetParam();
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Thing");
    object.GetTransform().SetPosition(c.position);
    object.GetTransform().SetRotation(Quaternion::Euler(c.eulerDegrees));
    object.GetTransform().SetLocalScale(c.scale);
    Collider& collider = c.add(object);

    const Bounds bounds = collider.GetBounds();
    EXPECT_LT(Vector3::Distance(bounds.center, c.center), 1e-4f);
    EXPECT_LT(Vector3::Distance(bounds.extents, c.extents), 1e-4f);
    // From 100 m out along x, the nearest point is the middle of the +x face, because y and z
    // already lie within the box.
    const Vector3 far = c.center + Vector3{100, 0, 0};
    EXPECT_LT(Vector3::Distance(collider.ClosestPointOnBounds(far), c.center + Vector3{c.extents.x, 0, 0}),
              1e-4f);
    EXPECT_EQ(collider.ClosestPointOnBounds(c.center), c.center);

    // Disabling takes the collider out of the world, after which GetBounds has to fall back to an
    // empty box.
    collider.SetEnabled(false);
    EXPECT_EQ(collider.GetBounds().extents, Vector3::Zero);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBounds, testing::ValuesIn(BoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value a solver cannot build from, written in a template: the copy logs it once when it
// joins the world, and carries on with the field's default.
struct BadShapeCase
{
    const char* name;
    const char* components; // of the template "Thing"
    // Matched as a part of the logged text, so some cases leave out the component and object name.
    const char* logged;
    std::function<void(GameObject&)> check;
};

// The copy carries the name "Thing(Clone)", which is what the messages show. NaN and Infinity
// stand in the JSON as bare words, and the test requires the reader to accept them.
const BadShapeCase BadShapeCases[] = {
    {"NegativeCapsuleRadius", R"([{"type": "CapsuleCollider", "radius": -1}])",
     "CapsuleCollider on 'Thing(Clone)': radius -1 m is no length, using 0.5 m",
     [](GameObject& o) {
         // Radius falls back to 0.5 and the unset height is 2, so the upright capsule reaches 0.5
         // across and 1 up.
         EXPECT_EQ(o.GetComponent<CapsuleCollider>()->GetBounds().extents, Vector3(0.5f, 1, 0.5f));
     }},
    {"NaNCapsuleHeight", R"([{"type": "CapsuleCollider", "height": NaN}])",
     "height nan m is no length, using 2 m",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<CapsuleCollider>()->GetHeight(), 2.0f); }},
    {"CapsuleDirectionPastZ", R"([{"type": "CapsuleCollider", "direction": 3}])",
     "direction 3 is not 0, 1 or 2",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<CapsuleCollider>()->GetDirection(), 1); }},
    {"InfiniteSphereRadius", R"([{"type": "SphereCollider", "radius": Infinity}])",
     "SphereCollider on 'Thing(Clone)': radius inf m is no length, using 0.5 m",
     [](GameObject& o) {
         EXPECT_EQ(o.GetComponent<SphereCollider>()->GetBounds().extents, Vector3(0.5f, 0.5f, 0.5f));
     }},
    {"NegativeBoxSize", R"([{"type": "BoxCollider", "size": [-2, 1, 1]}])",
     "BoxCollider on 'Thing(Clone)': size x -2 m is no length, using 1 m",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<BoxCollider>()->GetSize(), Vector3(1, 1, 1)); }},
    {"NaNMass", R"([{"type": "Rigidbody", "mass": NaN}, {"type": "SphereCollider"}])",
     "Rigidbody on 'Thing(Clone)': mass nan kg refused, using 1 kg",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<Rigidbody>()->GetMass(), 1.0f); }},
};

class BadShape : public testing::TestWithParam<BadShapeCase>
{
};

TEST_P(BadShape, IsLoggedOnceAndTheDefaultStandsIn)
{
    HeadlessRunner runner;
    JsonReadResult components = JsonReader::Read(GetParam().components);
    ASSERT_TRUE(components.IsOk());
    JsonValue document = JsonValue::MakeObject();
    document.Set("components", components.value);
    ASSERT_NE(runner.GetRuntime().GetService<Templates>().Add("Thing", document), nullptr);
    // Capturing starts after the template is added, so the count below covers the instantiation
    // alone.
    LogCapture log;

    GameObject* copy = Instantiate("Thing");

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged));
    // More than one error would mean that a bad value was reported again after the default had
    // replaced it, or that something else failed.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    GetParam().check(*copy);
}

INSTANTIATE_TEST_SUITE_P(Templates, BadShape, testing::ValuesIn(BadShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 20 m square of two triangles, its top at y = 0.
const std::vector<Vector3> FloorVertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};

TEST(MeshColliderTest, StaticMeshIsHitAndHoldsABodyAndBadTrianglesAreDropped)
{
    LogCapture log;
    HeadlessRunner runner;
    GameObject& floor = runner.GetScene().CreateGameObject("Floor");
    // Index 7 is past the four vertices, so the third triangle must be dropped while the first two
    // still form the floor. Their winding makes the normals point up, as the ray test expects.
    floor.AddComponent<MeshCollider>().SetMesh(FloorVertices, {0, 2, 1, 0, 3, 2, 0, 1, 7});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, -4}, Vector3::Down, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.GetGameObject(), &floor);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 triangles index past the vertices"));

    // The crate's centre starts at 2 m and should come to rest at half its 1 m height, 0.5.
    GameObject& crate = MakeBox(runner, "Crate", {0, 2, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    runner.StepPhysics(100);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5f, 0.03f);
}

// The ground's top is at y = 0, so a rock that rests at 0.5 was held up by its full cube shape.
TEST(MeshColliderTest, MovingBodyUsesTheHullOfItsMeshAndSaysSo)
{
    LogCapture log;
    HeadlessRunner runner;
    MakeBox(runner, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& rock = runner.GetScene().CreateGameObject("Rock");
    rock.GetTransform().SetPosition({0, 3, 0});
    // A 1 m cube's corners, with only two of its faces as triangles: the hull still closes it.
    rock.AddComponent<MeshCollider>().SetMesh({{-0.5f, -0.5f, -0.5f},
                                               {0.5f, -0.5f, -0.5f},
                                               {0.5f, -0.5f, 0.5f},
                                               {-0.5f, -0.5f, 0.5f},
                                               {-0.5f, 0.5f, -0.5f},
                                               {0.5f, 0.5f, -0.5f},
                                               {0.5f, 0.5f, 0.5f},
                                               {-0.5f, 0.5f, 0.5f}},
                                              {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    // Added after the mesh, so a collider set up as static has to change to its hull once it
    // belongs to a moving body.
    rock.AddComponent<Rigidbody>();
    runner.StepPhysics(120);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "using its hull"));
    EXPECT_NEAR(rock.GetTransform().GetPosition().y, 0.5f, 0.03f);
}

} // namespace
