#include "engine/render/ViewTransform.h"

#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <string>

// A camera at (0, 2, 0) turned 90° right, so it looks along world +X and its right is world -Z.
class ViewTransformTest : public testing::Test
{
protected:
    Vector4 Clip(const Vector3& world) const { return worldToClip * Vector4(world, 1.0f); }

    Vector3 position{0, 2, 0};
    Quaternion rotation = Quaternion::Euler(0, 90, 0);
    Matrix4x4 worldToClip = ViewTransform::Perspective(60, 16.0f / 9.0f, 0.3f, 100) *
                            ViewTransform::WorldToView(position, rotation);
};

struct ScreenSideCase
{
    const char* name;
    Vector3 world;
    float ndcX; // sign expected, 0 for centre
    float ndcY;
};

// A mirrored axis shows as a picture flipped left to right or upside down: the camera's right must land
// right on screen, its up at the top.
const ScreenSideCase ScreenSideCases[] = {
    {"AheadIsCentre", {10, 2, 0}, 0, 0},           {"CameraRightIsScreenRight", {10, 2, -3}, 1, 0},
    {"CameraLeftIsScreenLeft", {10, 2, 3}, -1, 0}, {"AboveIsTop", {10, 5, 0}, 0, 1},
    {"BelowIsBottom", {10, 0, 0}, 0, -1},
};

class ViewTransformSide : public ViewTransformTest, public testing::WithParamInterface<ScreenSideCase>
{
};

TEST_P(ViewTransformSide, KeepsTheWorldTheRightWayRound)
{
    const Vector4 clip = Clip(GetParam().world);
    ASSERT_GT(clip.w, 0.0f);
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    const float z = clip.z / clip.w;
    EXPECT_GT(z, -1.0f);
    EXPECT_LT(z, 1.0f);
    auto side = [](float v) { return v > 1e-4f ? 1.0f : v < -1e-4f ? -1.0f : 0.0f; };
    EXPECT_EQ(side(x), GetParam().ndcX);
    EXPECT_EQ(side(y), GetParam().ndcY);
}

INSTANTIATE_TEST_SUITE_P(Points, ViewTransformSide, testing::ValuesIn(ScreenSideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTransformTest, ClipPlanesMapToTheDepthRangeEnds)
{
    const Vector4 nearPoint = Clip({0.3f, 2, 0});
    const Vector4 farPoint = Clip({100, 2, 0});
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    EXPECT_LT(Clip({-5, 2, 0}).w, 0.0f) << "behind the camera";
}

TEST(ViewTransformOrthographicTest, HalfHeightReachesTheTopEdge)
{
    const Matrix4x4 clip =
        ViewTransform::Orthographic(50, 2.0f, 0, 200) *
        ViewTransform::WorldToView({0, 100, 0}, Quaternion::Euler(90, 0, 0)); // looking down
    const Vector3 top = clip.MultiplyPoint({0, 0, 50});                       // north edge, 100 m below
    const Vector3 right = clip.MultiplyPoint({100, 0, 0}); // east edge: half-width = 50 x 2
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(top.z, 0.0f, 1e-5f);
}
