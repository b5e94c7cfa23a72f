/*
 * Checks Transform's poses, hierarchy calls and move notices on objects made in a headless scene.
 * The fixtures build on one another: the base one creates objects through the runner, and the
 * cache one adds a three-level chain and a second root, then reads their poses so that they are
 * cached. A table row makes one change, and the leaf's reported pose is compared with one composed
 * from the local values alone. The unchanged-pose tests reuse that chain but watch two transforms
 * and expect no move to be listed.
 */
#include "engine/core/Transform.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/MovedTransformsTestKit.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
class TransformTest : public testing::Test
{
protected:
    // The new object is attached with its local values kept, so it starts out relative to the
    // parent. Keeping the world pose would rewrite them to cancel the parent's: under a parent
    // scaled 2 the child's lossy scale would stay 1. The scene owns the object, so the reference
    // holds only while the runner lives.
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        Transform& transform = runner.GetScene().CreateGameObject(name).GetTransform();
        if (parent)
            transform.SetParent(parent, false);
        return transform;
    }

    HeadlessRunner runner;
};

// Compares each component on its own with an absolute tolerance, because turns by sine and cosine
// leave tiny remainders where the expected value is a plain 0 or 1.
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
    // Each level scales first, then turns, then shifts: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and shifts to (12, 0, 0). Any other order gives a different point.
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.GetForward(), {1, 0, 0});
    // The same steps undone in reverse: (12, 0, 0) less the parent's position is (2, 0, 0), turned
    // back (0, 0, 2), halved (0, 0, 1).
    ExpectNear(parent.InverseTransformPoint(child.GetPosition()), {0, 0, 1});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});

    child.SetPosition({10, 0, -4});
    ExpectNear(child.GetLocalPosition(), {2, 0, 0}); // 4 m along the parent's right (-Z), halved by its scale
}

struct ReparentCase
{
    // Becomes part of the test's name, so it may hold only letters and digits and must differ from
    // the other rows.
    const char* name;
    bool worldPositionStays;
    Vector3 localAfter;
    Vector3 worldAfter;
};

// Both rows start with the child at world x = 5 and the parent at x = 10. Keeping the world pose
// gives local 5 - 10 = -5; keeping the local values gives world 10 + 5 = 15.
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
    // The child began as a root of its own, so a count of 1 shows that reparenting also took it
    // off the scene's list of roots.
    EXPECT_EQ(runner.GetScene().GetRootCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SetParent, TransformReparent, testing::ValuesIn(ReparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's search starts with the root's own name, while a transform's search starts with its
// children. Children keep the order in which they were attached, so spine is 0 and thigh.L is 1
// until spine is sent to the end.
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

// B already lies below A, so hanging A under B would close a loop, and walks up the parents, such
// as the one in ComposeFromLocals, would not end. The refusal must leave both existing links as
// they were.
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

// The item itself is not switched off: its state in the hierarchy follows the parent, so taking it
// back to the root makes it active again without a call to SetActive.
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
    // A positive turn about up carries forward (+Z) towards right (+X), so (0, 0, 10) lands on
    // (10, 0, 0).
    moon.RotateAround({0, 0, 0}, Vector3::Up, 90);
    ExpectNear(moon.GetPosition(), {10, 0, 0});

    // The target lies 20 ahead on Z from (10, 0, 0), so forward becomes (0, 0, 1) whatever
    // rotation the orbit left behind. The next turn therefore starts from a known heading.
    moon.LookAt(Vector3{10, 0, 20});
    ExpectNear(moon.GetForward(), {0, 0, 1});
    moon.Rotate({0, 90, 0}, Space::Self);
    ExpectNear(moon.GetForward(), {1, 0, 0});
}

namespace
{
// The world pose the slow way, from the local values alone: what a cached read must agree with.
struct ComposedPose
{
    Vector3 point; // carried from the leaf's space to the world
    Quaternion rotation;
    Vector3 scale;
};

// Three unequal, non-zero components, so that a swapped axis, a wrong sign or a lost skew shows
// up. The origin would reveal only the translation.
const Vector3 Probe{0.3f, -0.7f, 1.1f};

// Walks from the leaf up to the root, applying scale, rotation and position at each level. Parent
// rotations multiply from the left because the innermost turn acts first. It reads only local
// values and parent links, so a stale cached pose cannot leak into the expected result.
ComposedPose ComposeFromLocals(const Transform& leaf, const Vector3& point)
{
    ComposedPose pose{point, Quaternion::Identity, Vector3::One};
    for (const Transform* at = &leaf; at; at = at->GetParent())
    {
        pose.point =
            at->GetLocalRotation() * Vector3::Scale(at->GetLocalScale(), pose.point) + at->GetLocalPosition();
        pose.rotation = at->GetLocalRotation() * pose.rotation;
        pose.scale = Vector3::Scale(at->GetLocalScale(), pose.scale);
    }
    return pose;
}

// Grandparent, parent and leaf, turned and unevenly scaled so that the chain skews, and a second
// root to move things under. Every pose is read once before the change, so all of it is cached.
class TransformCacheTest : public TransformTest
{
protected:
    void SetUp() override
    {
        grandparent.SetPosition({4, 1, -2});
        grandparent.SetRotation(Quaternion::Euler(10, 30, 0));
        grandparent.SetLocalScale({2, 1, 0.5f});
        parent.SetLocalPosition({0, 2, 1});
        parent.SetLocalRotation(Quaternion::Euler(0, 45, 20));
        leaf.SetLocalPosition({1, 0, 0});
        leaf.SetLocalScale({1, 3, 1});
        other.SetPosition({-6, 0, 3});
        other.SetRotation(Quaternion::Euler(0, -90, 0));
        // Reading comes last because the setters above mark poses stale again. A pose still stale
        // at the change would be composed afresh at the next read anyway, and a missed update
        // would go unnoticed.
        for (Transform* each : {&grandparent, &parent, &leaf, &other})
            ReadEverything(*each);
    }

    // Both getters go through World(), which composes and stores a stale pose; the results
    // themselves are not needed.
    static void ReadEverything(const Transform& transform)
    {
        (void)transform.GetPosition();
        (void)transform.GetLocalToWorldMatrix();
    }

    void ExpectFreshPose()
    {
        const ComposedPose expected = ComposeFromLocals(leaf, Probe);
        ExpectNear(leaf.TransformPoint(Probe), expected.point);
        ExpectNear(leaf.GetLocalToWorldMatrix().MultiplyPoint3x4(Probe), expected.point);
        // A transform's position is where its local origin lands, so the expected value is the
        // zero point carried up the chain.
        ExpectNear(leaf.GetPosition(), ComposeFromLocals(leaf, Vector3::Zero).point);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product of unit quaternions is the cosine of half the angle between them, so 0.99999
        // allows about half a degree.
        EXPECT_GT(std::abs(Quaternion::Dot(leaf.GetRotation(), expected.rotation)), 0.99999f);
        ExpectNear(leaf.GetLossyScale(), expected.scale);
    }

    // Member initialisers run in order of declaration, after the base class has built the runner,
    // so each parent must be declared above its children.
    Transform& grandparent = Make("Grandparent");
    Transform& parent = Make("Parent", &grandparent);
    Transform& leaf = Make("Leaf", &parent);
    Transform& other = Make("Other");
};

struct PoseChangeCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. The table exists
    // before any fixture does, which is why the transforms come in as arguments.
    void (*change)(Transform& grandparent, Transform& parent, Transform& leaf, Transform& other);
};

// Each row changes the leaf's world pose from above it, by one route a stale cache could miss.
const PoseChangeCase PoseChangeCases[] = {
    {"GrandparentMoves",
     [](Transform& g, Transform&, Transform&, Transform&) {
         g.SetLocalPosition({9, 9, 9});
     }},
    {"GrandparentTurnsInWorld",
     [](Transform& g, Transform&, Transform&, Transform&) {
         g.Rotate({0, 70, 0}, Space::World);
     }},
    {"GrandparentScales",
     [](Transform& g, Transform&, Transform&, Transform&) {
         g.SetLocalScale({1, 4, 1});
     }},
    {"ParentPlacedInWorld",
     [](Transform&, Transform& p, Transform&, Transform&) {
         p.SetPosition({0, -3, 0});
     }},
    {"ParentMovesUnderAnotherRootKeepingItsLocals",
     [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o, false); }},
    {"LeafMovesUnderAnotherRootKeepingItsLocals",
     [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }},
    {"LeafMovesUnderARootThatJustMoved",
     [](Transform&, Transform&, Transform& l, Transform& o) {
         o.SetLocalPosition({1, 2, 3}); // stale above, the leaf itself still cached
         l.SetParent(&o, false);
     }},
    {"ParentTakenToTheSceneRootKeepingItsLocals",
     [](Transform&, Transform& p, Transform&, Transform&) { p.SetParent(nullptr, false); }},
    {"GrandparentDetachesItsChildren",
     [](Transform& g, Transform&, Transform&, Transform&) {
         // Once detached, the parent is a root and the walk in ComposeFromLocals ends there, so
         // the grandparent's next move may show in neither result.
         g.DetachChildren();
         g.SetLocalPosition({0, 50, 0}); // must no longer carry the leaf
     }},
    {"DocumentWritesTheGrandparent",
     [](Transform& g, Transform&, Transform&, Transform&) {
         LoadReport report("test");
         JsonValue document =
             JsonReader::Read(R"({"localPosition": [7, 0, 0], "localScale": [1, 1, 2]})").value;
         FieldReader reader(document, "Grandparent", report, nullptr);
         // Loading goes through Reflect instead of the setters used in the other rows, so this
         // route has to mark the poses below as stale too.
         g.Reflect(reader);
     }},
};

class TransformPoseChange : public TransformCacheTest, public testing::WithParamInterface<PoseChangeCase>
{
};

// The expected pose is composed after the change from whatever local values it left, so a new row
// needs no numbers of its own.
TEST_P(TransformPoseChange, ReachesTheCachedPoseBelow)
{
    GetParam().change(grandparent, parent, leaf, other);

    ExpectFreshPose();
}

INSTANTIATE_TEST_SUITE_P(FromAbove, TransformPoseChange, testing::ValuesIn(PoseChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object's parent and reads its own world position at once, in the same hook.
class Rider : public Component
{
public:
    Vector3 seen;

protected:
    void OnUpdate() override
    {
        // The object must have a parent, as the pointer is used unchecked.
        Transform& carrier = *GetTransform().GetParent();
        carrier.SetPosition(carrier.GetPosition() + Vector3(0, 0, 1));
        // The line above made this object's cached pose stale, so this read has to compose it
        // again within the same hook.
        seen = GetTransform().GetPosition();
    }
};

TEST_F(TransformCacheTest, AParentMovedInsideAHookIsSeenAtOnce)
{
    Rider& rider = leaf.GetGameObject().AddComponent<Rider>();

    // The second step matters: by then the rider's own read in the first has cached the pose
    // again, so the carrier moves above a cached leaf.
    runner.Step();
    runner.Step();

    ExpectNear(rider.seen, leaf.GetPosition());
    ExpectNear(rider.seen, ComposeFromLocals(leaf, Vector3::Zero).point);
}

// The world-space rows write to the root, where world and local values coincide. Further down,
// going to world space and back can round to a slightly different value, which would be a real
// change.
struct UnchangedPoseCase
{
    const char* name;
    void (*hold)(Transform& root, Transform& leaf); // gives one of them what it already has
};

// The physics world checks only the poses listed as moved; each row is a call that writes what is
// already there and so must not list anything.
const UnchangedPoseCase UnchangedPoseCases[] = {
    {"LocalPosition", [](Transform&, Transform& c) { c.SetLocalPosition(c.GetLocalPosition()); }},
    {"LocalRotation", [](Transform&, Transform& c) { c.SetLocalRotation(c.GetLocalRotation()); }},
    {"LocalScale", [](Transform&, Transform& c) { c.SetLocalScale(c.GetLocalScale()); }},
    {"TheSameParent", [](Transform&, Transform& c) { c.SetParent(c.GetParent(), true); }},
    {"ReadByASave",
     [](Transform&, Transform& c) {
         // Reflect serves loading and saving alike; with a writer it only hands the values out,
         // which must not count as a move.
         FieldWriter writer([](Object*) { return JsonValue(); });
         c.Reflect(writer);
     }},
    {"ARootsWorldPosition", [](Transform& p, Transform&) { p.SetPosition(p.GetPosition()); }},
    {"ARootsWorldRotation", [](Transform& p, Transform&) { p.SetRotation(p.GetRotation()); }},
};

class TransformUnchangedPose : public TransformCacheTest,
                               public testing::WithParamInterface<UnchangedPoseCase>
{
};

TEST_P(TransformUnchangedPose, IsNotCountedAsAMove)
{
    // Watching starts after SetUp has posed the chain, so those moves are not in the list. Both
    // ends are watched because a row may write to either one.
    TransformWatch watch;
    watch.Watch(grandparent);
    watch.Watch(leaf);

    GetParam().hold(grandparent, leaf);

    EXPECT_TRUE(watch.list.IsEmpty());
    ExpectFreshPose();
}

INSTANTIATE_TEST_SUITE_P(Setters, TransformUnchangedPose, testing::ValuesIn(UnchangedPoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformCacheTest, ARealChangeCountsOnce)
{
    TransformWatch watch;
    watch.Watch(leaf);

    // A millimetre step is still a move: a setter that ignored small differences would lose slow
    // motion.
    leaf.SetLocalPosition(leaf.GetLocalPosition() + Vector3(0, 0, 0.001f));

    // Asserted, not just expected, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(watch.list.Get().size(), 1u);
    EXPECT_EQ(watch.list.Get()[0], &leaf);
}
} // namespace
