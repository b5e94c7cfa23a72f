/*
 * Checks box culling and plane extraction against one known camera. The table covers boxes inside,
 * outside and across the planes, and a separate test pins the planes' order, direction and
 * distance.
 */
#include "engine/render/Frustum.h"

#include "engine/render/ViewTransform.h"

#include <gtest/gtest.h>

#include <string>

// The size is the full edge length: BeyondFarClip's unit box at z = 101 starts at 100.5, past the
// far plane at 100. At z = 10 the view spans x from -10 to 10, which places the left-edge cases.
struct FrustumCase
{
    const char* name;
    Vector3 centre;
    Vector3 size;
    bool visible;
};

// Camera at the origin looking along +Z, 90° vertical field, square, near 1, far 100.
const FrustumCase FrustumCases[] = {
    {"AheadInside", {0, 0, 50}, {1, 1, 1}, true},
    {"TinyAtCentre", {0, 0, 10}, {0.1f, 0.1f, 0.1f}, true},
    {"TinyJustInsideLeftEdge", {-9.9f, 0, 10}, {0.1f, 0.1f, 0.1f}, true},
    {"TinyJustOutsideLeftEdge", {-10.2f, 0, 10}, {0.1f, 0.1f, 0.1f}, false},
    {"Behind", {0, 0, -5}, {2, 2, 2}, false},
    {"StraddlesNearPlane", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, true},
    {"BeyondFarClip", {0, 0, 101}, {1, 1, 1}, false},
    {"StraddlesFarClip", {0, 0, 100}, {1, 1, 1}, true},
    {"AboveTheTop", {0, 30, 20}, {2, 2, 2}, false},
    {"HugeAroundTheCamera", {0, 0, 0}, {500, 500, 500}, true},
};

class FrustumCulling : public testing::TestWithParam<FrustumCase>
{
protected:
    Frustum frustum{ViewTransform::Perspective(90, 1, 1, 100) *
                    ViewTransform::WorldToView(Vector3::Zero, Quaternion::Identity)};
};

TEST_P(FrustumCulling, KeepsWhatMayShowAndDropsWhatCannot)
{
    EXPECT_EQ(frustum.Intersects(Bounds(GetParam().centre, GetParam().size)), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FrustumCulling, testing::ValuesIn(FrustumCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs as TEST_F, so GetParam must not be called here.
TEST_F(FrustumCulling, PlanesFaceInwardInTheirOrder)
{
    const auto& planes = frustum.GetPlanes();
    const Vector3 expected[6] = {Vector3(1, 0, 1).Normalized(),
                                 Vector3(-1, 0, 1).Normalized(),
                                 Vector3(0, 1, 1).Normalized(),
                                 Vector3(0, -1, 1).Normalized(),
                                 Vector3::Forward,
                                 Vector3::Back};
    const char* names[6] = {"left", "right", "bottom", "top", "near", "far"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(planes[i].normal, expected[i]) << names[i];
    // A point is inside when normal · p + distance >= 0, so near (z >= 1) gives -1 and far (z <=
    // 100) gives 100.
    EXPECT_NEAR(planes[4].distance, -1.0f, 1e-4f);
    EXPECT_NEAR(planes[5].distance, 100.0f, 1e-3f);
}
