#include "engine/core/MovedTransforms.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/MovedTransformsTestKit.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Root > Arm > Hand, of which only the hand is watched (a collider's object), an unwatched
// Sleeve beside the arm and an unwatched second root to move things under.
class MovedTransformsTest : public testing::Test
{
protected:
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        Transform& transform = runner.GetScene().CreateGameObject(name).GetTransform();
        if (parent)
            transform.SetParent(parent, false);
        return transform;
    }

    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const Transform* transform : watch.list.Get())
            names.push_back(transform->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    HeadlessRunner runner;
    Transform& root = Make("Root");
    Transform& arm = Make("Arm", &root);
    Transform& hand = Make("Hand", &arm);
    Transform& sleeve = Make("Sleeve", &root);
    Transform& other = Make("Other");
    TransformWatch watch;
};

struct MoveCase
{
    const char* name;
    void (*move)(Transform& root, Transform& arm, Transform& hand, Transform& sleeve, Transform& other,
                 MovedTransforms& list);
    std::vector<std::string> listed;
};

// What each change lists, the hand alone being watched.
const MoveCase MoveCases[] = {
    {"TheHandMoves",
     [](auto&, auto&, Transform& h, auto&, auto&, auto&) {
         h.SetLocalPosition({0, 1, 0});
     },
     {"Hand"}},
    {"TheRootTurns",
     [](Transform& r, auto&, auto&, auto&, auto&, auto&) {
         r.Rotate({0, 30, 0});
     },
     {"Hand"}},
    {"TheArmScalesTwice",
     [](auto&, Transform& a, auto&, auto&, auto&, auto&) {
         a.SetLocalScale({2, 2, 2});
         a.SetLocalScale({3, 3, 3});
     },
     {"Hand"}},
    {"TheSleeveMoves",
     [](auto&, auto&, auto&, Transform& s, auto&, auto&) {
         s.SetLocalPosition({5, 0, 0});
     },
     {}},
    {"AnUnwatchedRootMoves",
     [](auto&, auto&, auto&, auto&, Transform& o, auto&) {
         o.SetLocalPosition({5, 0, 0});
     },
     {}},
    {"TheRootIsGivenWhatItHas",
     [](Transform& r, auto&, auto&, auto&, auto&, auto&) {
         r.SetLocalPosition(r.GetLocalPosition());
         r.SetParent(nullptr);
     },
     {}},
    {"TheArmGoesUnderTheOtherRootKeepingItsLocals",
     [](auto&, Transform& a, auto&, auto&, Transform& o, auto&) { a.SetParent(&o, false); },
     {"Hand"}},
    {"TheOldRootMovesOnceTheArmHasLeft",
     [](Transform& r, Transform& a, auto&, auto&, Transform& o, MovedTransforms& list) {
         a.SetParent(&o, true);
         list.Clear();
         r.SetLocalPosition({0, 9, 0});
     },
     {}},
    {"TheNewRootMovesOnceTheArmHasCome",
     [](auto&, Transform& a, auto&, auto&, Transform& o, MovedTransforms& list) {
         a.SetParent(&o, true);
         list.Clear();
         o.SetLocalPosition({0, 9, 0});
     },
     {"Hand"}},
    {"TheHandsOwnBranchLeavesTheWatchBehind",
     [](auto&, auto&, Transform& h, Transform& s, auto&, MovedTransforms& list) {
         s.SetParent(&h, false); // unwatched, now below the watched hand
         list.Clear();
         s.SetLocalPosition({0, 0, 4});
     },
     {}},
};

class MovedTransformsMove : public MovedTransformsTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(MovedTransformsMove, ListsTheWatchedTransformsItReaches)
{
    watch.Watch(hand);

    GetParam().move(root, arm, hand, sleeve, other, watch.list);

    EXPECT_EQ(Listed(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Changes, MovedTransformsMove, testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovedTransformsTest, EveryWatchedTransformBelowAMoveIsListedOnce)
{
    watch.Watch(arm);
    watch.Watch(hand);
    watch.Watch(hand); // a collider and a body on one object

    root.SetLocalPosition({1, 0, 0});
    arm.SetLocalPosition({2, 0, 0});
    root.SetLocalPosition({3, 0, 0});

    EXPECT_EQ(Listed(), (std::vector<std::string>{"Arm", "Hand"}));
}

TEST_F(MovedTransformsTest, AWatchHeldTwiceListsUntilBothAreGone)
{
    watch.Watch(hand);
    watch.list.Watch(hand);

    watch.list.Unwatch(hand);
    root.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Hand"}));

    watch.list.Clear();
    watch.list.Watch(hand);
    watch.list.Unwatch(hand);
    watch.list.Unwatch(hand); // the last one: the hand is off the list and no longer listed
    root.SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(watch.list.IsEmpty());
    watch.list.Watch(hand); // for the kit's own unwatch
}

TEST_F(MovedTransformsTest, ForgettingOneKeepsTheOthersListed)
{
    watch.Watch(arm);
    watch.Watch(hand);
    watch.Watch(other);
    other.SetLocalPosition({1, 0, 0});
    root.SetLocalPosition({1, 0, 0});

    watch.list.Forget(other);
    watch.list.Forget(other);

    EXPECT_EQ(Listed(), (std::vector<std::string>{"Arm", "Hand"}));
    EXPECT_FALSE(watch.list.Contains(other));
    EXPECT_TRUE(watch.list.Contains(hand));
}

// A listed transform whose object goes, with no one to unwatch it first, must leave the list: a
// mirror walking the list afterwards would read freed memory.
TEST_F(MovedTransformsTest, ADestroyedTransformLeavesTheList)
{
    MovedTransforms list; // not the kit's: nobody unwatches what is destroyed here
    Transform& doomed = Make("Doomed", &root);
    list.Watch(doomed);
    list.Watch(hand);
    root.SetLocalPosition({1, 0, 0});

    Object::Destroy(doomed.GetGameObject());
    runner.Step();

    ASSERT_EQ(list.Get().size(), 1u);
    EXPECT_EQ(list.Get()[0], &hand);
    list.Unwatch(hand);
}
} // namespace
