#include "engine/core/Transform.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TransformTest : public testing::Test
{
protected:
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        Transform& transform = runner.GetScene().CreateGameObject(name).GetTransform();
        if (parent)
            transform.SetParent(parent, false);
        return transform;
    }

    HeadlessRunner runner;
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

// A parent at (10, 0, 0), turned 90° right and scaled 2: the child's local (0, 0, 1) lies 2 m to
// the parent's right, at world (12, 0, 0).
TEST_F(TransformTest, WorldPoseComposesThroughTheChain)
{
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.GetForward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.GetPosition()), {0, 0, 1});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});

    child.SetPosition({10, 0, -4});
    ExpectNear(child.GetLocalPosition(), {2, 0, 0}); // 4 m along the parent's right (-Z), halved by its scale
}

struct ReparentCase
{
    const char* name;
    bool worldPositionStays;
    Vector3 localAfter;
    Vector3 worldAfter;
};

const ReparentCase ReparentCases[] = {
    {"WorldPositionStays", true, {-5, 0, 0}, {5, 0, 0}},
    {"LocalValuesStay", false, {5, 0, 0}, {15, 0, 0}},
};

class TransformReparent : public TransformTest, public testing::WithParamInterface<ReparentCase>
{
};

TEST_P(TransformReparent, KeepsWhatItIsAskedTo)
{
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    Transform& child = Make("Child");
    child.SetPosition({5, 0, 0});

    child.SetParent(&parent, GetParam().worldPositionStays);

    ExpectNear(child.GetLocalPosition(), GetParam().localAfter);
    ExpectNear(child.GetPosition(), GetParam().worldAfter);
    EXPECT_EQ(runner.GetScene().GetRootCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SetParent, TransformReparent, testing::ValuesIn(ReparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, FindsBySlashPathAmongOrderedChildren)
{
    Transform& rig = Make("metarig");
    Transform& hips = Make("hips", &rig);
    Transform& spine = Make("spine", &hips);
    Make("thigh.L", &hips);
    Transform& hand = Make("hand.R", &spine);

    EXPECT_EQ(rig.Find("hips/spine/hand.R"), &hand);
    EXPECT_EQ(rig.Find("hips/nothing"), nullptr);
    EXPECT_EQ(rig.Find("spine"), nullptr) << "only direct children by name";
    EXPECT_EQ(runner.GetScene().Find("metarig/hips/spine"), &spine.GetGameObject());
    EXPECT_EQ(hips.GetChild(1).GetName(), "thigh.L");
    EXPECT_TRUE(hand.IsChildOf(rig));
    EXPECT_TRUE(hand.IsChildOf(hand));
    EXPECT_FALSE(rig.IsChildOf(hand));
    EXPECT_EQ(&hand.GetRoot(), &rig);

    spine.SetAsLastSibling();
    EXPECT_EQ(spine.GetSiblingIndex(), 1);
    EXPECT_EQ(hips.GetChild(0).GetName(), "thigh.L");
}

TEST_F(TransformTest, ACycleIsRefused)
{
    LogCapture capture;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lies below it"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates)
{
    Transform& shelf = Make("Shelf");
    shelf.GetGameObject().SetActive(false);
    Transform& item = Make("Item");
    item.SetParent(&shelf);
    EXPECT_FALSE(item.GetGameObject().IsActiveInHierarchy());
    item.SetParent(nullptr);
    EXPECT_TRUE(item.GetGameObject().IsActiveInHierarchy());
}

TEST_F(TransformTest, RotateAroundAndLookAt)
{
    Transform& moon = Make("Moon");
    moon.SetPosition({0, 0, 10});
    moon.RotateAround({0, 0, 0}, Vector3::Up, 90);
    ExpectNear(moon.GetPosition(), {10, 0, 0});

    moon.LookAt(Vector3{10, 0, 20});
    ExpectNear(moon.GetForward(), {0, 0, 1});
    moon.Rotate({0, 90, 0}, Space::Self);
    ExpectNear(moon.GetForward(), {1, 0, 0});
}
