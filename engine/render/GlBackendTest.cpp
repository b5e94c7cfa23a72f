/*
 * Draws a tiny scene with GlBackend into a 160 by 120 RenderTexture and judges it by single pixels
 * read back to the CPU. Helpers build the draw items and one fixed camera; the fixture opens a
 * hidden GlContext, makes the backend on it, and its Draw runs a whole frame. One test checks sky,
 * ground and lit box by position, the other draws a box with and without fog. Without a display or
 * a context the tests are skipped, not failed.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GlContext.h"
#include "engine/render/LineBatch.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int Width = 160;
constexpr int Height = 120;

struct Rgb
{
    int r, g, b;
};

// Red sits in the highest byte and the lowest is dropped: 0x6699E6FF gives 102, 153, 230. Row 0 is
// the top of the picture.
Rgb At(const Image& image, int x, int y)
{
    const std::uint32_t p = image.GetPixel(x, y);
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

DrawItem Item(const Mesh& mesh, const Material& material, const Vector3& position, const Vector3& scale)
{
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.model = Matrix4x4::TRS(position, Quaternion::Identity, scale);
    const Bounds local = mesh.GetBounds();
    // With no rotation, scaling the local centre and size gives the exact world box; a turned item
    // would need more than this.
    item.worldBounds =
        Bounds(position + Vector3::Scale(local.center, scale), Vector3::Scale(local.Size(), scale));
    return item;
}

// A camera 2 m up at the origin looking along +Z, slightly down.
RenderView StreetView(RenderTexture* target)
{
    RenderView view;
    view.position = {0.0f, 2.0f, 0.0f};
    const Quaternion rotation = Quaternion::Euler(10.0f, 0.0f, 0.0f);
    view.forward = rotation * Vector3::Forward;
    view.view = ViewTransform::WorldToView(view.position, rotation);
    view.projection = ViewTransform::Perspective(60.0f, float(Width) / Height, 0.3f, 200.0f);
    view.viewProjection = view.projection * view.view;
    view.farClip = 200.0f;
    view.viewportWidth = Width;
    view.viewportHeight = Height;
    view.target = target;
    view.clear = CameraClear::SolidColor;
    view.background = {0.4f, 0.6f, 0.9f, 1.0f};
    return view;
}
} // namespace

// Draws a small street through the real GL path and checks the picture coarsely, so a broken renderer
// (no clear, a wrong winding, a mirrored axis, no light) fails here rather than only on screen.
class GlBackendTest : public testing::Test
{
protected:
    // GTEST_SKIP and a failed ASSERT both return from SetUp, and the test body then does not run,
    // so Draw never meets a null backend.
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run to draw";
        context = std::make_unique<GlContext>("GlBackendTest", 64, 64, false);
        if (!context->IsOpen())
            GTEST_SKIP() << context->GetError();
        backend = std::make_unique<GlBackend>();
        ASSERT_TRUE(backend->IsReady());
        red.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
        ground.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    }

    // Draws no shadow map, so the lighting passed in should have shadows off.
    Image Draw(std::vector<DrawItem> items, const FrameLighting& lighting, bool fog = true)
    {
        RenderView view = StreetView(&target);
        view.fog = fog;
        RenderQueue queue;
        queue.Build(view, items);
        backend->BeginFrame(Width, Height);
        backend->DrawView(view, lighting, queue, {});
        backend->EndFrame();
        return backend->ReadTexture(target);
    }

    // Declared before backend so that it is destroyed after it: the backend needs a current
    // context to the end.
    std::unique_ptr<GlContext> context;
    std::unique_ptr<GlBackend> backend;
    RenderTexture target{Width, Height};
    Material red{"Diffuse"};
    Material ground{"Diffuse"};
    const Mesh& box = PrimitiveMesh::Get(PrimitiveType::Box);
    const Mesh& plane = PrimitiveMesh::Get(PrimitiveType::Plane);
};

TEST_F(GlBackendTest, StreetShowsSkyGroundAndALitBoxWhereItStands)
{
    FrameLighting lighting;
    lighting.shadows = false;
    // Against the front normal (0, 0, -1) this gives 0.8, so that face gets 80% of the sun and
    // level ground 60%.
    lighting.sunDirection =
        Vector3(0.0f, -0.6f, 0.8f).Normalized(); // from behind the camera onto the box's front
    const Image image = Draw(
        {Item(plane, ground, {0, 0, 20}, {4, 1, 4}), Item(box, red, {0, 1.5f, 10}, {3, 3, 3})}, lighting);

    // The background times 255 is 102, 153 and 229.5; the margin of 3 allows for rounding.
    const Rgb sky = At(image, Width / 2, 2);
    EXPECT_NEAR(sky.r, 102, 3);
    EXPECT_NEAR(sky.g, 153, 3);
    EXPECT_NEAR(sky.b, 230, 3);
    // The centre ray starts 2 m up and drops about 1.8 m over 10 m, so it meets the box before the
    // ground.
    const Rgb boxFront = At(image, Width / 2, Height / 2);
    EXPECT_GT(boxFront.r, 150) << "the face toward the sun is lit";
    EXPECT_LT(boxFront.g, 80);
    const Rgb floor = At(image, Width / 2, Height - 3);
    EXPECT_NEAR(floor.r, floor.g, 4) << "grey ground below the box";
    EXPECT_GT(floor.r, 40);
    const Rgb left = At(image, 5, Height / 2 + 10);
    EXPECT_NE(left.b, sky.b) << "ground, not sky, left of the box at its foot";
}

TEST_F(GlBackendTest, AViewWithoutFogShowsWhatTheFrameFogWouldHide)
{
    FrameLighting lighting;
    lighting.shadows = false;
    lighting.fog.enabled = true;
    lighting.fog.color = {0.0f, 0.0f, 1.0f, 1.0f};
    lighting.fog.startDistance = 0.0f;
    lighting.fog.endDistance = 1.0f; // everything past a metre is fog
    Material flat{"Unlit/Color"};
    flat.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    const std::vector<DrawItem> items{Item(box, flat, {0, 1.5f, 10}, {3, 3, 3})};

    // Some 10 m away, the box is far past endDistance, so fog replaces its red entirely.
    const Rgb fogged = At(Draw(items, lighting), Width / 2, Height / 2);
    EXPECT_LT(fogged.r, 20);
    EXPECT_GT(fogged.b, 230);
    // 0.9 and 0.1 of 255 are about 230 and 26: the unlit colour with no fog mixed in.
    const Rgb clear = At(Draw(items, lighting, false), Width / 2, Height / 2);
    EXPECT_GT(clear.r, 220);
    EXPECT_LT(clear.b, 40);
}
