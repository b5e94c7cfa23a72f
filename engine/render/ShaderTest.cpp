/*
 * Checks that the level-of-detail cap picks the right program for a shader, and that catalogue
 * lookups succeed or log an error. The cap tests run from a table: each row sets the cap, finds
 * its shader by name and compares the program kind it gives.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

class ShaderLodTest : public testing::Test
{
protected:
    // The cap is global and would carry over into later tests; 900 is its default.
    void TearDown() override { Shader::SetGlobalMaximumLOD(900); }
};

struct LodCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* shader;
    int globalLod;
    ShaderProgramKind drawnWith;
};

// The quality levels cap the level of detail at 600..900; a cap below a shader's own level steps it down
// its fallbacks until one fits, and the cheapest always runs.
const LodCase LodCases[] = {
    {"DiffuseUnderHighCap", "Diffuse", 900, ShaderProgramKind::PixelLit},
    {"DiffuseAtItsOwnLevel", "Diffuse", 200, ShaderProgramKind::PixelLit},
    {"DiffuseBelowItsLevel", "Diffuse", 150, ShaderProgramKind::VertexLit},
    {"StandardTwoStepsDown", "Standard", 100, ShaderProgramKind::VertexLit},
    {"VertexLitNeverDropped", "VertexLit", 0, ShaderProgramKind::VertexLit},
    {"LineNeverDropped", "Line", 0, ShaderProgramKind::Line},
};

class ShaderLod : public ShaderLodTest, public testing::WithParamInterface<LodCase>
{
};

TEST_P(ShaderLod, DrawsWithTheBestProgramUnderTheCap)
{
    Shader::SetGlobalMaximumLOD(GetParam().globalLod);
    const Shader* shader = Shader::Find(GetParam().shader);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetProgramKind(), GetParam().drawnWith);
}

INSTANTIATE_TEST_SUITE_P(Caps, ShaderLod, testing::ValuesIn(LodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShaderTest, CatalogueNamesAreFoundAndUnknownOnesAreLogged)
{
    for (const char* name :
         {"Diffuse", "VertexLit", "Skybox/Procedural", "PostEffect/Drawing_Crosshatch", "UI/Default"})
    {
        const Shader* shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported());
    }
    // Catches the error that the failed lookup below writes, quotes around the name included.
    LogCapture log;
    EXPECT_EQ(Shader::Find("Custom/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Custom/Missing'"));
}
