/*
 * Tests the camera's point conversions, rays, frustum and main-camera choice against numbers
 * worked out by hand. The fixture builds a run with one camera, and SetUp fixes the screen at 1000
 * x 500, so the aspect is 2 unless a test changes the rect. The viewport cases run through a
 * parameterized fixture derived from the same one. Other tests go from world to screen and back,
 * or compare two results of the camera with each other.
 */
#include "engine/render/Camera.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <string>

// A 60° camera on a 1000 x 500 screen, 2 m up at the origin, looking along +Z.
class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetScreenSize(1000, 500);
        eye.GetTransform().SetPosition({0, 2, 0});
    }

    // Declaration order matters: the runner must exist before the object is created in its scene,
    // and the object before its camera.
    HeadlessRunner runner;
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
};

struct ViewportCase
{
    const char* name;
    Vector3 world;
    Vector3 viewport;
};

// Half of the 60 degree view is 30, so at 10 m the view reaches 5.77 m up and 11.55 m to the side.
// A point 5 m to the right therefore lands at 0.5 + 0.5 * 5 / 11.55 = 0.717, and its mirrored twin
// behind at 0.283.
constexpr float HalfHeightAt10 = 10 * 0.57735026f;  // tan 30°
constexpr float HalfWidthAt10 = HalfHeightAt10 * 2; // a 2:1 screen

// Behind the camera, depth is negative and the perspective divide mirrors x and y: a point behind and
// to the right lands left of centre.
const ViewportCase ViewportCases[] = {
    {"AheadIsCentre", {0, 2, 10}, {0.5f, 0.5f, 10}},
    {"RightOfCentre", {5, 2, 10}, {0.5f + 0.5f * 5 / HalfWidthAt10, 0.5f, 10}},
    {"TopEdge", {0, 2 + HalfHeightAt10, 10}, {0.5f, 1.0f, 10}},
    {"BehindAndRightIsMirrored", {5, 2, -10}, {0.5f - 0.5f * 5 / HalfWidthAt10, 0.5f, -10}},
};

class CameraViewport : public CameraTest, public testing::WithParamInterface<ViewportCase>
{
};

TEST_P(CameraViewport, WorldToViewportGivesRectFractionsAndDepth)
{
    const Vector3 viewport = camera.WorldToViewportPoint(GetParam().world);
    EXPECT_NEAR(viewport.x, GetParam().viewport.x, 1e-4f);
    EXPECT_NEAR(viewport.y, GetParam().viewport.y, 1e-4f);
    EXPECT_NEAR(viewport.z, GetParam().viewport.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraViewport, testing::ValuesIn(ViewportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldInsideAViewportRect)
{
    camera.SetRect({0.5f, 0.0f, 0.5f, 0.5f}); // the bottom-right quarter: 500 x 250 from (500, 0)
    eye.GetTransform().SetRotation(Quaternion::Euler(20, 30, 0));
    const Vector3 world(3, 1, 12);

    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GE(screen.x, 500.0f);
    EXPECT_LE(screen.y, 250.0f);

    // Works because the screen point's z still holds the depth; x and y alone would only give a
    // ray.
    EXPECT_EQ(camera.ScreenToWorldPoint(screen), world);
}

TEST_F(CameraTest, RayThroughAPixelStartsOnTheNearPlaneAndHitsWhatDrawsThere)
{
    const Vector3 target(-4, 0, 20);
    const Vector3 pixel = camera.WorldToScreenPoint(target);

    const Ray ray = camera.ScreenPointToRay(pixel);

    // The camera is not rotated, so world forward is its view direction, and 0.3 is the default
    // near plane.
    EXPECT_NEAR(Vector3::Dot(ray.origin - eye.GetTransform().GetPosition(), Vector3::Forward), 0.3f, 1e-4f);
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    EXPECT_EQ(ray.GetPoint(along), target);
}

TEST_F(CameraTest, OrthographicViewportIgnoresDepthForPlacement)
{
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(10); // 20 m tall, 40 m wide on a 2:1 screen

    const Vector3 near = camera.WorldToViewportPoint({10, 2, 1});
    const Vector3 far = camera.WorldToViewportPoint({10, 2, 500});

    // The half width is 20 m, so 10 m to the right is 0.5 + 0.5 * 10 / 20 = 0.75 at both depths.
    EXPECT_NEAR(near.x, 0.75f, 1e-5f);
    EXPECT_NEAR(far.x, 0.75f, 1e-5f);
}

TEST_F(CameraTest, NearPlaneCornersLieOnFourFrustumPlanes)
{
    // Turned on two axes so that the planes do not line up with the world's.
    eye.GetTransform().SetRotation(Quaternion::Euler(10, 45, 0));
    const auto planes = camera.CalculateFrustumPlanes();
    const auto corners = camera.GetNearPlaneCorners();

    // bottom left touches left and bottom; top left, left and top; and so on round the near plane.
    const int touching[4][2] = {{0, 2}, {0, 3}, {1, 3}, {1, 2}};
    for (int i = 0; i < 4; ++i)
    {
        // Index 4 is the near plane, which all four corners share; the inner loop then checks the
        // two side planes that meet at each.
        EXPECT_NEAR(planes[4].GetDistanceToPoint(corners[i]), 0.0f, 1e-4f);
        for (int plane : touching[i])
            EXPECT_NEAR(planes[plane].GetDistanceToPoint(corners[i]), 0.0f, 1e-4f) << "corner " << i;
    }
}

TEST_F(CameraTest, MainIsTheAskersOwnCameraElseTheFirstEnabledTaggedOne)
{
    EXPECT_EQ(Camera::GetMain(), nullptr) << "untagged";
    GameObject& game = runner.GetScene().CreateGameObject("Game");
    Camera& gameCamera = game.AddComponent<Camera>();
    game.SetTag(Camera::MainCameraTag);
    eye.SetTag(Camera::MainCameraTag);
    // The fixture's camera is older and would win by creation order, so disabling it is what lets
    // the game's camera be chosen.
    camera.SetEnabled(false);

    EXPECT_EQ(Camera::GetMain(), &gameCamera);
    EXPECT_EQ(Camera::GetMain(&eye), &gameCamera) << "the asker's own camera is disabled";
    camera.SetEnabled(true);
    GameObject& preview = runner.GetScene().CreateGameObject("Preview");
    Camera& previewCamera = preview.AddComponent<Camera>();
    // The preview camera has no tag, yet it wins for its own object.
    EXPECT_EQ(Camera::GetMain(&preview), &previewCamera);
    game.SetActive(false);
    EXPECT_EQ(Camera::GetMain(), &camera);
}
