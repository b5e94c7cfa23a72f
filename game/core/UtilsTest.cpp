/*
 * Checks the transform copy on small car hierarchies built in a headless scene: one pair has the
 * same parts in another order, the other has parts that only one side owns. Make builds the trees,
 * the copy runs once per test, and LocalAt reads the results back by path. Subject parts that
 * should change start at zero, so the expected non-zero positions can only come from the copy.
 */
#include "game/core/Utils.h"

#include "engine/app/HeadlessRunner.h"
#include "game/core/GameUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
class CopyTransformsTest : public testing::Test
{
protected:
    GameObject& Make(const char* name, GameObject* parent, const Vector3& position)
    {
        // The object belongs to the runner's scene, so the returned reference is good only while
        // the fixture lives.
        GameObject& object = runner.GetScene().CreateGameObject(name);
        if (parent)
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        // Set after the parenting, so the position is relative to the parent, which is what the
        // copy reads and writes.
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    static Vector3 LocalAt(const GameObject& root, std::string_view path)
    {
        // The result of Find is used unchecked, so the path must name an existing child.
        return root.GetTransform().Find(path)->GetLocalPosition();
    }

    // A member, so each test gets a scene of its own and the equally named cars of the two tests
    // do not meet.
    HeadlessRunner runner;
};

TEST_F(CopyTransformsTest, MatchesChildrenByNameWhenTheOrderDiffers)
{
    // Reference: Car { Door { Handle }, Hood, Trunk }. Subject: Car { Trunk, Door { Handle }, Hood }.
    GameObject& reference = Make("Car", nullptr, {1, 2, 3});
    // The root gets a scale and a rotation as well, since the children are compared by position
    // only.
    reference.GetTransform().SetLocalScale({2, 2, 2});
    reference.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& door = Make("Door", &reference, {10, 0, 0});
    Make("Handle", &door, {11, 0, 0});
    Make("Hood", &reference, {20, 0, 0});
    Make("Trunk", &reference, {30, 0, 0});

    // No child of the root keeps its index: Door moves from 0 to 1, Hood from 1 to 2 and Trunk
    // from 2 to 0, so all three need the search by name. Handle is at 0 on both sides and matches
    // by index.
    GameObject& subject = Make("Car", nullptr, {});
    Make("Trunk", &subject, {});
    GameObject& subjectDoor = Make("Door", &subject, {});
    Make("Handle", &subjectDoor, {});
    Make("Hood", &subject, {});

    Utils::CopyTransforms(reference.GetTransform(), subject.GetTransform());

    EXPECT_EQ(subject.GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(subject.GetTransform().GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(subject.GetTransform().GetLocalRotation(), reference.GetTransform().GetLocalRotation());
    EXPECT_EQ(LocalAt(subject, "Door"), Vector3(10, 0, 0));
    EXPECT_EQ(LocalAt(subject, "Door/Handle"), Vector3(11, 0, 0));
    EXPECT_EQ(LocalAt(subject, "Hood"), Vector3(20, 0, 0));
    EXPECT_EQ(LocalAt(subject, "Trunk"), Vector3(30, 0, 0));
}

TEST_F(CopyTransformsTest, SkipsChildrenTheSubjectLacksAndLeavesItsOwnAlone)
{
    GameObject& reference = Make("Car", nullptr, {});
    Make("Door", &reference, {10, 0, 0});
    Make("Spoiler", &reference, {40, 0, 0});
    GameObject& subject = Make("Car", nullptr, {});
    Make("Door", &subject, {});
    Make("Antenna", &subject, {5, 0, 0}); // at the spoiler's index, with another name

    // This test calls the copy through GameUtils, the other one through Utils.
    GameUtils::CopyTransforms(reference.GetTransform(), subject.GetTransform());

    EXPECT_EQ(LocalAt(subject, "Door"), Vector3(10, 0, 0));
    EXPECT_EQ(LocalAt(subject, "Antenna"), Vector3(5, 0, 0));
    // Still two children: the spoiler was skipped, not added.
    EXPECT_EQ(subject.GetTransform().GetChildCount(), 2u);
}
} // namespace
