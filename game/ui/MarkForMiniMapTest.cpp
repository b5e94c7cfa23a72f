/*
 * Checks how marks behave on a map built by the fixture: the switch between icon and edge arrow,
 * growth on the full map, hiding, and a mark with no arrow picture. Each test makes the map first,
 * because a mark looks for it when enabled. Frames are then stepped, since following, scaling and
 * arrow checks happen in the mark's update and its end-of-frame routine rather than at the moment
 * something is set.
 */
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/MiniMapTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float Near = 1e-3f;

class MarkForMiniMapTest : public MiniMapFixture
{
protected:
    // Returns an enabled mark whose icon already exists if there is a map; its arrow waits for the
    // first stepped frame.
    MarkForMiniMap& Mark(const Vector3& at, bool fullMapArrow = true, float range = 0.0f)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Marked");
        // Kept inactive while the fields are filled, because OnEnable reads ArrowImage and
        // SortLayer and would otherwise see the defaults.
        object.SetActive(false);
        object.GetTransform().SetPosition(at);
        MarkForMiniMap& mark = object.AddComponent<MarkForMiniMap>();
        mark.IconImage = "UI/Map/Quest";
        mark.ArrowImage = "UI/Map/EdgeArrow";
        mark.SortLayer = 4.0f;
        mark.FullMapArrow = fullMapArrow;
        mark.NotFullMapVisibleRange = range;
        object.SetActive(true);
        return mark;
    }
    static bool Shows(GameObject* part) { return part && part->IsActiveSelf(); }
};

// The default small map shows 120 m; marks beyond 107 m trade their icon for an arrow on that circle.
TEST_F(MarkForMiniMapTest, BeyondTheVisibleRangeTheIconGivesWayToAnArrowOnItsCircle)
{
    struct Case
    {
        const char* what;
        float distance; // m from the hero
        float bearing;  // degrees of the mark from the hero, counter-clockwise from east
        bool fullMapArrow;
        float range;
        bool arrow;
    };
    // The first two rows sit on either side of the inclusive limit, 120 - 13 = 107 m. The last two
    // share a 300 m reach, which matters only with FullMapArrow off.
    const Case cases[] = {
        {"at 107 m the icon", 107.0f, 0, true, 0, false},
        {"at 107.1 m the arrow", 107.1f, 0, true, 0, true},
        {"north-east, the arrow points north-east", 200.0f, 45, true, 0, true},
        {"south-west, the arrow points south-west", 200.0f, 225, true, 0, true},
        {"limited arrow within its range", 250.0f, 0, false, 300, true},
        {"limited arrow beyond its range", 350.0f, 0, false, 300, false},
    };
    MakeMap();
    // Away from the origin, so an arrow placed round the world's centre instead of the hero would
    // fail.
    hero->GetTransform().SetPosition(Vector3(-30, 0, 10));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float radians = c.bearing * Mathf::Deg2Rad;
        const Vector3 way(std::cos(radians), 0, std::sin(radians));
        const Vector3 at = Vector3(-30, 0, 10) + way * c.distance;
        MarkForMiniMap& mark = Mark(at, c.fullMapArrow, c.range);
        runner.Step(1, 0.02f);
        EXPECT_FLOAT_EQ(mark.GetVisibleRange(), 107.0f);
        EXPECT_FLOAT_EQ(mark.GetIconY(), 4.0f + SpaceHeight + 1.0f);
        EXPECT_EQ(Shows(mark.GetArrow()), c.arrow);
        EXPECT_EQ(Shows(mark.GetIcon()), !c.arrow);
        if (c.arrow)
        {
            const Transform& arrow = mark.GetArrow()->GetTransform();
            // The mark's distance drops out here: at 200 m and 45 degrees the arrow is 107 m out,
            // about 75.66 m along both x and z, near x 45.66 and z 85.66.
            const Vector3 onCircle = Vector3(-30, mark.GetIconY(), 10) + way * 107.0f;
            EXPECT_NEAR(Vector3::Distance(arrow.GetPosition(), onCircle), 0.0f, Near);
            // Flat, and pointing from the centre toward the mark.
            EXPECT_NEAR(Vector3::Distance(arrow.GetUp(), way), 0.0f, Near) << arrow.GetUp();
        }
        else
        {
            EXPECT_EQ(mark.GetIcon()->GetTransform().GetPosition(), Vector3(at.x, mark.GetIconY(), at.z));
        }
        // Held as a Ref because it reads as null once the object is destroyed, where a plain
        // pointer would dangle.
        Ref<GameObject> icon = mark.GetIcon();
        Object::Destroy(mark.GetGameObject());
        // Gives the destruction a frame to take effect; the mark must not be touched after it.
        runner.Step(1, 0.02f);
        EXPECT_EQ(icon.Get(), nullptr) << "the icon goes with its mark";
    }
}

TEST_F(MarkForMiniMapTest, TheFullMapShowsEveryIconGrownWithTheZoomAndNoArrows)
{
    MiniMap& map = MakeMap();
    MarkForMiniMap& far = Mark(Vector3(400, 0, 0));
    MarkForMiniMap& near = Mark(Vector3(20, 0, 0));
    runner.Step(1, 0.02f);
    // Makes sure there is an arrow to lose, or the check on the full map would prove nothing.
    ASSERT_TRUE(Shows(far.GetArrow()));
    EXPECT_EQ(near.GetIcon()->GetTransform().GetLocalScale(), Vector3::One * 20.0f);

    map.ChangeMapSize(true);
    runner.Step(1, 0.02f);
    for (MarkForMiniMap* mark : {&far, &near})
    {
        EXPECT_FALSE(Shows(mark->GetArrow()));
        EXPECT_TRUE(Shows(mark->GetIcon()));
        // The base scale of 20 plus the full map's size over 8: 20 + 550 / 8.
        EXPECT_NEAR(mark->GetIcon()->GetTransform().GetLocalScale().x, 88.75f, Near);
    }
}

TEST_F(MarkForMiniMapTest, AHiddenIconIsTransparentAndStaysPutUntilShownAgain)
{
    MakeMap();
    MarkForMiniMap& mark = Mark(Vector3(20, 0, 30));
    runner.Step(1, 0.02f);
    mark.HideIcon();
    EXPECT_FLOAT_EQ(mark.GetIconSprite()->GetColor().a, 0.0f);
    // Moved while hidden: the update skips the position, so the icon must still be at the old
    // place two frames later.
    mark.GetTransform().SetPosition(Vector3(-50, 0, 0));
    runner.Step(2, 0.02f);
    EXPECT_EQ(mark.GetIcon()->GetTransform().GetPosition(), Vector3(20, mark.GetIconY(), 30));

    mark.ShowIcon();
    EXPECT_FLOAT_EQ(mark.GetIconSprite()->GetColor().a, 1.0f);
    // ShowIcon restores only the alpha; the next update brings the icon to the mark's new place.
    runner.Step(1, 0.02f);
    EXPECT_EQ(mark.GetIcon()->GetTransform().GetPosition(), Vector3(-50, mark.GetIconY(), 0));

    // Disabling hides the mark the same way.
    mark.GetGameObject().SetActive(false);
    EXPECT_FALSE(mark.IsDrawing());
    EXPECT_FLOAT_EQ(mark.GetIconSprite()->GetColor().a, 0.0f);
}

TEST_F(MarkForMiniMapTest, AMarkWithoutAnArrowPictureNeverShowsOne)
{
    MakeMap();
    MarkForMiniMap& mark = Mark(Vector3(500, 0, 0));
    mark.ArrowImage.clear();
    // The helper enabled the mark with a picture, which started the arrow routine. Switching it
    // off stops that routine, and switching it on with an empty path starts none. No frame has run
    // in between, so no arrow was built.
    mark.GetGameObject().SetActive(false);
    mark.GetGameObject().SetActive(true);
    runner.Step(2, 0.02f);
    EXPECT_EQ(mark.GetArrow(), nullptr);
    // At 500 m the icon stays active, as only the arrow check would switch it off.
    EXPECT_TRUE(Shows(mark.GetIcon()));
}
} // namespace
