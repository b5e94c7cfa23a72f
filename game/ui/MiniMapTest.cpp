/*
 * Checks the map without a city on the fixture's 1000 m space: the plane and camera set-up,
 * following the target, the limits of pan and zoom, the hero's mark on the full map, and the
 * user's mark with its route. The tests step the headless runner where OnUpdate matters and call
 * the map's methods directly where one call is to be judged alone.
 */
#include "engine/core/Log.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/VirtualAxis.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "game/ui/GPSManager.h"
#include "game/ui/MiniMapTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float Near = 1e-3f;

using MiniMapTest = MiniMapFixture;

TEST_F(MiniMapTest, ThePlaneCoversTheMapSpaceOnTheMapLayerAloneTheCameraSees)
{
    MiniMap& map = MakeMap();
    GameObject* plane = map.GetMapPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetLayer(), 21);
    EXPECT_EQ(plane->GetTag(), "IgnoreCameraCollision");
    EXPECT_EQ(plane->GetTransform().GetPosition(), Vector3(0, SpaceHeight, 0));
    EXPECT_EQ(plane->GetTransform().GetLocalScale(), Vector3(100, 1, 100));
    EXPECT_EQ(map.MiniMapCamera->GetCullingMask(), 1u << 21);
    EXPECT_FLOAT_EQ(map.MiniMapCamera->GetOrthographicSize(), 120.0f);
    EXPECT_FALSE(playerMark->IsActiveSelf());
    const Material& material = *map.GetPlaneMaterial();
    EXPECT_EQ(material.GetColor("_SpecColor"), Color(1, 1, 1, 0.9f));
    EXPECT_EQ(material.GetColor("_Emission"), Color(0, 0, 0, 0.9f));
    // The layer collides with nothing, yet a cast down with the camera's mask still finds the plane,
    // and the game's default casts never do.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(21, 0));
    // The ray starts at height 200 and the plane lies at -3, so a reach of 400 is enough; the
    // second mask is every layer but the map's.
    EXPECT_TRUE(Physics::Raycast(Vector3(300, 200, -400), Vector3::Down, 400.0f, 1u << 21));
    EXPECT_FALSE(Physics::Raycast(Vector3(300, 200, -400), Vector3::Down, 400.0f, ~(1u << 21)));
}

TEST_F(MiniMapTest, TheSmallMapFollowsItsTargetNorthUpAndTurnsTheIconWithIt)
{
    MiniMap& map = MakeMap();
    // A height of 12 shows that the map drops it and stays at 0.
    hero->GetTransform().SetPosition(Vector3(30, 12, -20));
    hero->GetTransform().SetEulerAngles(Vector3(0, 70, 0));
    runner.Step(1, 0.02f);
    EXPECT_EQ(map.GetTransform().GetPosition(), Vector3(30, 0, -20));
    EXPECT_EQ(map.MiniMapCamera->GetTransform().GetForward(), Vector3::Down);

    GameObject& icon = runner.GetScene().CreateGameObject("Icon");
    MiniMap::RotationControl(icon.GetTransform(), hero->GetTransform());
    // A heading of 70 becomes -70 about z, read back as 360 - 70 = 290.
    EXPECT_NEAR(icon.GetTransform().GetEulerAngles().z, 290.0f, Near);
}

TEST_F(MiniMapTest, WithoutATargetNothingMoves)
{
    MiniMap& map = MakeMap();
    map.Target = nullptr;
    // A place that is neither the origin nor the hero's, so a move to either would show.
    map.GetTransform().SetPosition(Vector3(5, 0, 5));
    runner.Step(1, 0.02f);
    EXPECT_EQ(map.GetTransform().GetPosition(), Vector3(5, 0, 5));
}

// The full map's pan and zoom against the allowed circle: the map space's half width plus 1000 m.
TEST_F(MiniMapTest, FullMapPanAndZoomStayWithinTheAllowedCircle)
{
    struct Case
    {
        const char* what;
        Vector3 start;
        float size;
        float drag; // Horizontal_Map
        float zoom; // MapZoom
        Vector3 position;
        float newSize;
    };
    // With the space 1000 m wide the limit is 1500. Drag: -0.1 * 2 * 550 = -110. Zoom in: 550 -
    // 1000 is raised to 250; zoom out: 550 + 2000 is cut to 1500. Refused drag: 950 + 11 is beyond
    // 1500 - 550 = 950. Pull back: size 560 allows 940, so the map steps 10 m inward. Last: the
    // size is already 1500, so the branch that pulls is skipped.
    const Case cases[] = {
        {"a drag pans against the finger, faster zoomed out", {0, 0, 0}, 550, 0.1f, 0, {-110, 0, 0}, 550},
        {"zooming in stops at 250 however fast", {0, 0, 0}, 550, 0, -100, {0, 0, 0}, 250},
        {"zooming out stops at W/2 + 1000", {0, 0, 0}, 550, 0, 200, {0, 0, 0}, 1500},
        {"a drag outward at the border is refused", {950, 0, 0}, 550, -0.01f, 0, {950, 0, 0}, 550},
        {"zooming out at the border pulls back by the step", {950, 0, 0}, 550, 0, 1, {940, 0, 0}, 560},
        {"no pull once the size is the limit", {10, 0, 0}, 1500, 0, 1, {10, 0, 0}, 1500},
    };
    MiniMap& map = MakeMap();
    VirtualAxis horizontal = CrossPlatformInput::CreateAxis("Horizontal_Map");
    VirtualAxis zoom = CrossPlatformInput::CreateAxis("MapZoom");
    map.ChangeMapSize(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        map.GetTransform().SetPosition(c.start);
        map.MiniMapCamera->SetOrthographicSize(c.size);
        horizontal.Update(c.drag);
        zoom.Update(c.zoom);
        // Called directly and not through a step, so each case gets exactly one pan and zoom from
        // its own start.
        map.FullMapControll();
        EXPECT_NEAR(Vector3::Distance(map.GetTransform().GetPosition(), c.position), 0.0f, Near)
            << map.GetTransform().GetPosition();
        EXPECT_FLOAT_EQ(map.MiniMapCamera->GetOrthographicSize(), c.newSize);
    }
}

TEST_F(MiniMapTest, OpeningTheFullMapShowsTheHeroMarkWhereAndHowHeStoodUntilItCloses)
{
    MiniMap& map = MakeMap();
    hero->GetTransform().SetPosition(Vector3(30, 0, -20));
    hero->GetTransform().SetEulerAngles(Vector3(0, 70, 0));
    // Lets the small map reach the hero before it is opened full size; a later check expects it to
    // stay there.
    runner.Step(1, 0.02f);

    map.ChangeMapSize(true);
    EXPECT_FLOAT_EQ(map.MiniMapCamera->GetOrthographicSize(), 550.0f);
    EXPECT_TRUE(playerMark->IsActiveSelf());
    EXPECT_EQ(playerMark->GetTransform().GetPosition(), Vector3(30, 0, -20));
    GameObject* icon = playerMark->GetComponent<MarkForMiniMap>()->GetIcon();
    ASSERT_NE(icon, nullptr);
    // The icon lies flat, its top toward the hero's heading.
    const Vector3 top = icon->GetTransform().GetUp();
    EXPECT_NEAR(top.y, 0.0f, Near);
    EXPECT_NEAR(Vector3::Distance(top, hero->GetTransform().GetForward()), 0.0f, Near);

    // The hero walks on while the map is open: neither his mark nor the map follows.
    hero->GetTransform().SetPosition(Vector3(200, 0, 0));
    runner.Step(3, 0.02f);
    EXPECT_EQ(playerMark->GetTransform().GetPosition(), Vector3(30, 0, -20));
    EXPECT_EQ(map.GetTransform().GetPosition(), Vector3(30, 0, -20)) << "the full map stays where it opened";

    map.ChangeMapSize(false);
    EXPECT_FALSE(playerMark->IsActiveSelf());
    EXPECT_FLOAT_EQ(map.MiniMapCamera->GetOrthographicSize(), 120.0f);
    runner.Step(1, 0.02f);
    EXPECT_EQ(map.GetTransform().GetPosition(), Vector3(200, 0, 0));
}

// A long press within 5 m of the placed user mark removes it and its route; farther, it moves there.
TEST_F(MiniMapTest, ALongPressPlacesMovesOrRemovesTheUserMarkAndItsRoute)
{
    struct Case
    {
        float second; // m east of the first press
        bool placed;
    };
    MiniMap& map = MakeMap();
    GPSManager& gps = runner.GetScene().CreateGameObject("GPS").AddComponent<GPSManager>();
    for (const Case c : {Case{4.9f, false}, Case{5.0f, true}})
    {
        SCOPED_TRACE(c.second);
        // Mark and route are cleared so that the second case starts afresh, and its first press
        // places instead of removing.
        userMark->SetActive(false);
        gps.DeleteUserMarkPoint();
        // The map is still at the origin, so the offset's x and z are the world's. The mark takes
        // the height of the plane the ray meets, -3.
        map.LocateUserMark(Vector3(100, 0, 50));
        ASSERT_TRUE(userMark->IsActiveSelf());
        EXPECT_EQ(userMark->GetTransform().GetPosition(), Vector3(100, SpaceHeight, 50));
        EXPECT_TRUE(gps.userMarkLine.Enabled);
        EXPECT_EQ(gps.userMarkLine.TargetPos, Vector3(100, SpaceHeight, 50));

        map.LocateUserMark(Vector3(100 + c.second, 0, 50));
        EXPECT_EQ(userMark->IsActiveSelf(), c.placed);
        EXPECT_EQ(gps.userMarkLine.Enabled, c.placed);
        if (c.placed)
        {
            EXPECT_EQ(gps.userMarkLine.TargetPos, Vector3(100 + c.second, SpaceHeight, 50));
        }
    }
}

TEST_F(MiniMapTest, APressOffTheMapDoesNothingAndWithoutTheGpsTheMarkStillMoves)
{
    MiniMap& map = MakeMap();
    LogCapture log;
    // The space ends 500 m from its centre, so the ray at 900 meets nothing, and the GPS is not
    // asked either: no error is logged.
    map.LocateUserMark(Vector3(900, 0, 0));
    EXPECT_FALSE(userMark->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    map.LocateUserMark(Vector3(-40, 0, 10));
    EXPECT_TRUE(userMark->IsActiveSelf());
    // The mark is moved before the GPS is looked for, so the error does not stop it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GPSManager is not initialized"));
}
} // namespace
