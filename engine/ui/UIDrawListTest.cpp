/*
 * Checks how the draw list groups triangles into commands and numbers their vertices and indices,
 * with no renderer involved.
 */
#include "engine/ui/UIDrawList.h"

#include <gtest/gtest.h>

namespace
{
const Vector2 Corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Vector2 Uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
const UIScreenRect Screen{0, 0, 1920, 1080};
} // namespace

TEST(UIDrawListTest, QuadsShareACommandUntilTextureClipOrTextBreaksTheRun)
{
    UIDrawList list;
    int textureStandIn = 0;
    // The list only stores and compares texture pointers, so any distinct address serves as long
    // as nothing reads through it.
    const auto* texture = reinterpret_cast<const Texture*>(&textureStandIn);

    list.AddQuad(Corners, Uvs, Color::White, nullptr, nullptr, Screen);
    list.AddQuad(Corners, Uvs, Color::Red, nullptr, nullptr, Screen);
    list.AddQuad(Corners, Uvs, Color::White, texture, nullptr, Screen);
    list.AddQuad(Corners, Uvs, Color::White, texture, nullptr, {0, 0, 100, 100});
    UIDrawCommand label;
    label.text = "你好";
    list.AddText(label);
    list.AddQuad(Corners, Uvs, Color::White, texture, nullptr, {0, 0, 100, 100});

    // The first two quads share a command, as colour does not split a run. The texture opens the
    // second, the smaller clip the third, and the text is the fourth. The last quad matches the
    // third but needs a fifth, because text lies between them.
    ASSERT_EQ(list.GetCommands().size(), 5u);
    EXPECT_EQ(list.GetCommands()[0].indexCount, 12);
    EXPECT_EQ(list.GetCommands()[1].firstIndex, 12);
    EXPECT_EQ(list.GetCommands()[3].kind, UIDrawKind::Text);
    // Four quads came before, making 4 * 6 = 24 indices and 4 * 4 = 16 vertices; text adds
    // neither.
    EXPECT_EQ(list.GetCommands()[4].firstIndex, 24);
    EXPECT_EQ(list.GetVertices().size(), 20u);
    EXPECT_EQ(list.GetIndices()[24], 16u); // indices point at the quad's own vertices
}

TEST(UIDrawListTest, FanMakesOneTriangleFewerThanItHasRimPoints)
{
    UIDrawList list;
    std::vector<UIVertex> fan(6, UIVertex{});

    list.AddFan(fan, nullptr, nullptr, Screen);
    list.AddFan({UIVertex{}, UIVertex{}}, nullptr, nullptr, Screen); // too few points: nothing

    ASSERT_EQ(list.GetCommands().size(), 1u);
    // Six points are a centre and five rim points, so 4 triangles and 12 indices.
    EXPECT_EQ(list.GetCommands()[0].indexCount, 12);
    EXPECT_EQ(list.GetVertices().size(), 6u);
}
