/*
 * Checks what a sprite renderer yields at three depths: its world box, the draw item it collects
 * and the triangles that a whole headless frame draws. The fixture gives each test a scene with
 * one marker object, whose sprite is a cut of a small sheet. The expected boxes and texture
 * coordinates follow from the cut, the sheet's size and the marker's position.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

class SpriteRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sprite.texture = &sheet;
        sprite.rect = {100, 50, 200, 100}; // 2 x 1 m at 100 pixels a unit
        marker.GetTransform().SetPosition({3, 4, 5});
    }

    HeadlessRunner runner;
    Texture2D sheet{400, 200, "Sheet"};
    Sprite sprite;
    GameObject& marker = runner.GetScene().CreateGameObject("Marker");
    SpriteRenderer& renderer = marker.AddComponent<SpriteRenderer>();
};

struct PivotCase
{
    const char* name;
    Vector2 pivot;
    Vector3 min, max; // of the world box, the object standing at (3, 4, 5)
};

// The box is 2 wide and 1 high, and the pivot is the point of it that lies on the object: for
// Centre, x runs from 3 - 1 to 3 + 1 and y from 4 - 0.5 to 4 + 0.5. Depth stays at 5 because the
// picture is flat.
const PivotCase PivotCases[] = {
    {"Centre", {0.5f, 0.5f}, {2, 3.5f, 5}, {4, 4.5f, 5}},
    {"BottomLeft", {0, 0}, {3, 4, 5}, {5, 5, 5}},
    {"TopRight", {1, 1}, {1, 3, 5}, {3, 4, 5}},
};

class SpritePivot : public SpriteRendererTest, public testing::WithParamInterface<PivotCase>
{
};

TEST_P(SpritePivot, SizeFromPixelsPerUnitPlacedByThePivot)
{
    sprite.pivot = GetParam().pivot;
    renderer.SetSprite(&sprite);

    EXPECT_EQ(renderer.GetBounds().Min(), GetParam().min);
    EXPECT_EQ(renderer.GetBounds().Max(), GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(Pivots, SpritePivot, testing::ValuesIn(PivotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteRendererTest, DrawsItsCutOfTheSheetTintedAndBlended)
{
    renderer.SetSprite(&sprite);
    renderer.SetColor({1, 0.5f, 0.25f, 1});
    RenderCollector collector;

    renderer.Collect(collector);

    ASSERT_EQ(collector.GetItems().size(), 1u);
    const DrawItem& item = collector.GetItems()[0];
    EXPECT_EQ(item.material->GetTexture(), &sheet);
    EXPECT_TRUE(item.material->IsBlended());
    EXPECT_EQ(item.tint, Color(1, 0.5f, 0.25f, 1));
    EXPECT_FALSE(item.castsShadows);
    const std::vector<Vector2>& uv = item.mesh->GetUV();
    ASSERT_EQ(uv.size(), 4u);
    // The cut starts at 100 of 400 and 50 of 200 pixels, and ends at 300 and 150.
    EXPECT_EQ(uv[0], Vector2(0.25f, 0.25f)) << "bottom left of the cut";
    EXPECT_EQ(uv[2], Vector2(0.75f, 0.75f)) << "top right of the cut";
    EXPECT_EQ(item.mesh->GetTriangleCount(), 4) << "both sides";
}

TEST_F(SpriteRendererTest, WithoutASpriteNothingIsDrawn)
{
    NullBackend backend;
    RenderSystem::Get().SetBackend(&backend);
    runner.GetScene().CreateGameObject("Eye").AddComponent<Camera>();
    // Setting a sprite first shows that null takes back a picture already given.
    renderer.SetSprite(&sprite);
    renderer.SetSprite(nullptr);

    runner.Step();

    EXPECT_EQ(backend.GetViews().at(0).triangles, 0);
}
