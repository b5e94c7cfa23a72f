/*
 * Checks the layer test over a table of masks and layers, and the removal of children both in play
 * and with the playing flag off. The second fixture hangs three children under a parent and keeps
 * a Ref to each, so a test can tell a child that is only marked for destruction from one that is
 * gone.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
struct LayerCase
{
    const char* name;
    int mask;
    int layer;
    bool inMask;
};

// Joined as unsigned and converted at the end, since bit 31 is the sign bit of an int; the pattern
// is 0x80000002.
constexpr int Bit1AndBit31 = static_cast<int>((1u << 1) | (1u << 31));

// Layer 31 is the sign bit of the mask; 33 and -1 wrap to 1 and 31 instead of shifting out of range.
const LayerCase LayerCases[] = {
    {"Layer0Clear", Bit1AndBit31, 0, false},    {"Layer0Set", 1, 0, true},
    {"Layer31SignBit", Bit1AndBit31, 31, true}, {"Layer33WrapsTo1", Bit1AndBit31, 33, true},
    {"Layer33NotBit0", 1, 33, false},           {"MinusOneWrapsTo31", Bit1AndBit31, -1, true},
    {"MinusOneNotBit0", 1, -1, false},          {"MostNegativeWrapsTo0", 1, INT_MIN, true},
};

class LayerInMaskCases : public testing::TestWithParam<LayerCase>
{
};

// The INT_MIN row holds because the remainder is taken before 32 is added: -2147483648 % 32 is 0,
// and 32 % 32 is 0 again.
TEST_P(LayerInMaskCases, ReadsTheLayersBitModulo32)
{
    EXPECT_EQ(ExtensionMethods::LayerInMask(GetParam().mask, GetParam().layer), GetParam().inMask);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerInMaskCases, testing::ValuesIn(LayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DestroyChildrensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
        {
            GameObject& child = runner.GetScene().CreateGameObject(name);
            child.GetTransform().SetParent(&parent.GetTransform());
            children.push_back(child);
        }
    }

    // The flags are global and outlast a test, so the defaults are put back for the next one.
    void TearDown() override { Application::SetFlags(PlatformFlags{}); }

    HeadlessRunner runner;
    GameObject& parent = runner.GetScene().CreateGameObject("Parent");
    std::vector<Ref<GameObject>> children;
};

TEST_F(DestroyChildrensTest, WhilePlayingDetachesAtOnceAndDestroysAtTheEndOfTheFrame)
{
    ExtensionMethods::DestroyChildrens(parent.GetTransform());

    EXPECT_EQ(parent.GetTransform().GetChildCount(), 0u);
    for (const Ref<GameObject>& child : children)
    {
        // Before the step each Ref must still resolve: the child is detached and marked but not
        // yet gone.
        ASSERT_TRUE(child.Get());
        EXPECT_EQ(child->GetTransform().GetParent(), nullptr);
        EXPECT_TRUE(child->IsDestroyed());
    }
    runner.Step();
    for (const Ref<GameObject>& child : children)
        EXPECT_FALSE(child.Get());
    // Only the children go; the parent itself must survive the call and the step.
    EXPECT_FALSE(parent.IsDestroyed());
}

TEST_F(DestroyChildrensTest, OutsidePlayDestroysAtOnce)
{
    PlatformFlags tools;
    tools.isPlaying = false;
    // Set before the call, which asks whether the game is playing for each child. No step follows
    // it, so the references must be empty as soon as it returns.
    Application::SetFlags(tools);

    ExtensionMethods::DestroyChildrens(parent.GetTransform());

    EXPECT_EQ(parent.GetTransform().GetChildCount(), 0u);
    for (const Ref<GameObject>& child : children)
        EXPECT_FALSE(child.Get());
}
} // namespace
