/*
 * Checks the material's defaults, name aliasing, texture slots, keywords, blending rule and shader
 * fallback. Most cases build a material on "Diffuse" and read values back through the public
 * methods. The blending rule runs as a parameterised suite over a table of shader and alpha pairs,
 * and the fallback case captures the log to see the error.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

// Writes through the old spelling and reads through the new one, by name and by id, so both must
// end in a single stored entry.
TEST(MaterialTest, OldColorNameReachesTheMainColour)
{
    Material material("Diffuse");
    EXPECT_EQ(material.GetColor(), Color::White) << "an unset main colour is white";

    material.SetColor("Color", Color::Red);

    EXPECT_EQ(material.GetColor("_Color"), Color::Red);
    EXPECT_EQ(material.GetColor(Material::PropertyToID("_Color")), Color::Red);
    EXPECT_EQ(Material::PropertyToID("Color"), Material::PropertyToID("_Color"));
}

// Scale reads 1 rather than 0, because a zero scale would collapse all texture coordinates to one
// point. The final check shows that reading a property by name does not store it in the material.
TEST(MaterialTest, UnsetPropertiesReadNeutral)
{
    Material material("Diffuse");
    EXPECT_EQ(material.GetColor("_Emission"), Color(0, 0, 0, 0));
    EXPECT_EQ(material.GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(material.GetTexture(), nullptr);
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(material.GetTextureOffset("_BumpMap"), Vector2(0, 0));
    EXPECT_FALSE(material.HasProperty("_Progress"));
}

// Sets the offset on one slot and the scale on the other, then checks that the untouched half of
// each still has its default.
TEST(MaterialTest, TextureSlotsKeepTheirOwnOffsetAndScale)
{
    Material material("Diffuse");
    Texture2D main(2, 2);
    Texture2D bump(2, 2);
    material.SetTexture("_MainTex", &main);
    material.SetTexture("_BumpMap", &bump);
    material.SetTextureOffset("_MainTex", {0.5f, 0});
    material.SetTextureScale("_BumpMap", {4, 4});

    EXPECT_EQ(material.GetTexture(), &main);
    EXPECT_EQ(material.GetTexture("_BumpMap"), &bump);
    EXPECT_EQ(material.GetTextureOffset("_BumpMap"), Vector2(0, 0));
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(material.GetTextureScale("_BumpMap"), Vector2(4, 4));
}

TEST(MaterialTest, KeywordsToggleOnceEach)
{
    Material material("Diffuse");
    material.EnableKeyword("PIXELSNAP_ON");
    material.EnableKeyword("PIXELSNAP_ON");
    // One disable has to undo both enables: keywords are a set, not a counter.
    material.DisableKeyword("PIXELSNAP_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("PIXELSNAP_ON")) << "a keyword enabled twice is still one keyword";
}

// One row of the blending table; name becomes the test's suffix, so it must be unique and made of
// characters GoogleTest accepts there.
struct BlendCase
{
    const char* name;
    const char* shader;
    float alpha;
    bool blended;
};

// The 0.99 row pins the comparison as strictly below 1, and the rows with alpha 1 separate the
// shader's own transparency from the colour's.
const BlendCase BlendCases[] = {
    {"OpaqueDiffuse", "Diffuse", 1.0f, false},       {"FadedDiffuse", "Diffuse", 0.99f, true},
    {"InvisibleDiffuse", "Diffuse", 0.0f, true},     {"TransparentShader", "Unlit/Transparent", 1.0f, true},
    {"Particles", "Particles/Additive", 1.0f, true}, {"OpaqueUnlit", "Unlit/Color", 1.0f, false},
};

class MaterialBlending : public testing::TestWithParam<BlendCase>
{
};

TEST_P(MaterialBlending, AlphaBelowOneOrATransparentShaderBlends)
{
    Material material(GetParam().shader);
    material.SetColor({0.2f, 0.4f, 0.6f, GetParam().alpha});
    EXPECT_EQ(material.IsBlended(), GetParam().blended);
}

INSTANTIATE_TEST_SUITE_P(Materials, MaterialBlending, testing::ValuesIn(BlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaterialTest, UnknownShaderLogsAndFallsBackToDiffuse)
{
    // Must exist before the material, because the error is logged during construction.
    LogCapture log;
    Material material("Legacy Shaders/Nope");
    EXPECT_EQ(material.GetShader().GetName(), "Diffuse");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Legacy Shaders/Nope'"));
}
