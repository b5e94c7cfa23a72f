/*
 * Checks the waypoint search against a table of small scenes. For each row the test body sets up a
 * camera, lets the row build its obstacles, casts through the middle of the view and compares both
 * the result and the point.
 */
#include "game/controls/GameInput.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct WaypointCase
{
    const char* name;
    std::function<void(HeadlessRunner&)> build;
    bool found;
    // Zero for the rows that find nothing, because the search clears the point.
    Vector3 point;
};

// Puts a box across the camera's axis, 4 wide and high and 1 deep, so its near face lies at z -
// 0.5.
GameObject& Box(HeadlessRunner& runner, const char* name, float z, bool trigger)
{
    GameObject& box = runner.GetScene().CreateGameObject(name);
    box.GetTransform().SetPosition({0.0f, 0.0f, z});
    BoxCollider& collider = box.AddComponent<BoxCollider>();
    collider.SetSize({4.0f, 4.0f, 1.0f});
    collider.SetTrigger(trigger);
    return box;
}

// The camera at the origin looks along +z; the point is the middle of the screen.
const WaypointCase WaypointCases[] = {
    {"EmptySpace", [](HeadlessRunner&) {}, false, Vector3::Zero},
    {"ALoneTrigger", [](HeadlessRunner& r) { Box(r, "Zone", 5.0f, true); }, false, Vector3::Zero},
    {"AWallBehindATrigger",
     [](HeadlessRunner& r) {
         // The trigger is nearer, yet the point has to be on the wall's near face: 10 - 0.5 = 9.5.
         Box(r, "Zone", 5.0f, true);
         Box(r, "Wall", 10.0f, false);
     },
     true, Vector3(0.0f, 0.0f, 9.5f)},
};

class GameInputWaypoint : public testing::TestWithParam<WaypointCase>
{
};

TEST_P(GameInputWaypoint, FindsOnlySolidGround)
{
    HeadlessRunner runner;
    GameObject& eye = runner.GetScene().CreateGameObject("Main Camera");
    Camera& camera = eye.AddComponent<Camera>();
    // The search finds its camera through a CameraManager in the scene; without one it would
    // return false for every row.
    runner.GetScene().CreateGameObject("GameCamera").AddComponent<CameraManager>().SetCamera(&camera);
    GetParam().build(runner);
    const Rect pixels = camera.GetPixelRect();
    // Starts away from zero, so the rows that find nothing prove that the call wrote the zero.
    Vector3 point(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(GameInput::FindWaypointPosition(
                  {pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0.0f}, point),
              GetParam().found);
    EXPECT_NEAR(point.x, GetParam().point.x, 1e-3f);
    EXPECT_NEAR(point.y, GetParam().point.y, 1e-3f);
    EXPECT_NEAR(point.z, GetParam().point.z, 1e-3f);
}

// The row names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rays, GameInputWaypoint, testing::ValuesIn(WaypointCases),
                         [](const auto& info) { return std::string(info.param.name); });
