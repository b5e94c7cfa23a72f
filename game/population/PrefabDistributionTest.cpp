/*
 * Checks the arithmetic of PrefabDistribution on small mixes whose results can be worked out by
 * hand. The fixture's scene supplies real GameObjects as templates, because entries are told apart
 * by object identity. Mix builds a distribution and PercentOf reads one template's share back, so
 * the blending tests do not depend on entry order.
 */
#include "game/population/PrefabDistribution.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PrefabDistributionTest : public testing::Test
{
protected:
    GameObject& Template(const char* name) { return runner.GetScene().CreateGameObject(name); }

    static PrefabDistribution Mix(const std::vector<std::pair<GameObject*, float>>& weights)
    {
        PrefabDistribution mix;
        for (const auto& [prefab, percent] : weights)
            mix.Chances.push_back({prefab, percent});
        return mix;
    }

    static float PercentOf(const PrefabDistribution& mix, const GameObject& prefab)
    {
        for (const PrefabDistribution::Chance& chance : mix.Chances)
            if (chance.Prefab.Get() == &prefab)
                return chance.Percent;
        ADD_FAILURE() << prefab.GetName() << " is not in the mix";
        // No share is negative in these tests, so the caller's comparison fails as well instead of
        // passing by chance.
        return -1.0f;
    }

    // Must precede the templates, which are created in its scene during member initialisation.
    HeadlessRunner runner;
    GameObject& a = Template("Citizen1");
    GameObject& b = Template("Citizen2");
    GameObject& c = Template("Citizen3");
};

TEST_F(PrefabDistributionTest, NormalisesToPercentagesWithTwoDecimals)
{
    struct Case
    {
        std::vector<float> weights;
        std::vector<float> expected;
    };
    // The thirds show that rounding is per entry and the total need not be 100; the last row keeps
    // a zero weight as an entry with 0 %.
    const Case cases[] = {
        {{1.0f, 3.0f}, {25.0f, 75.0f}},
        {{1.0f, 1.0f, 1.0f}, {33.33f, 33.33f, 33.33f}},
        {{40.0f, 30.0f, 20.0f, 10.0f}, {40.0f, 30.0f, 20.0f, 10.0f}},
        {{2.0f, 0.0f}, {100.0f, 0.0f}},
    };
    // The four-weight case uses the first template twice, which is harmless: normalising works
    // entry by entry and merges nothing.
    GameObject* prefabs[] = {&a, &b, &c, &a};
    for (const Case& test : cases)
    {
        PrefabDistribution mix;
        for (std::size_t i = 0; i < test.weights.size(); ++i)
            mix.Chances.push_back({prefabs[i], test.weights[i]});
        mix.Normalize();
        for (std::size_t i = 0; i < test.expected.size(); ++i)
            EXPECT_FLOAT_EQ(mix.Chances[i].Percent, test.expected[i]) << "weight " << test.weights[i];
    }
}

TEST_F(PrefabDistributionTest, ZeroSumIsLoggedAndLeftAsItIs)
{
    PrefabDistribution mix = Mix({{&a, 0.0f}, {&b, 0.0f}});
    // The capture must exist before Normalize runs in order to see its error.
    LogCapture log;
    mix.Normalize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sum to 0"));
    EXPECT_EQ(mix.Chances[0].Percent, 0.0f);
    EXPECT_EQ(mix.Chances[1].Percent, 0.0f);
}

TEST_F(PrefabDistributionTest, DrawFallsOnTheRunningTotal)
{
    const PrefabDistribution mix = Mix({{&a, 25.0f}, {&b, 75.0f}});
    struct Case
    {
        float draw;
        GameObject* expected;
    };
    // 24.99 and 25 sit on either side of the boundary between the two entries, and 100 is the sum
    // itself, which falls to the last one.
    const Case cases[] = {{0.0f, &a}, {24.99f, &a}, {25.0f, &b}, {99.9f, &b}, {100.0f, &b}};
    for (const Case& test : cases)
        EXPECT_EQ(mix.PrefabAtDraw(test.draw), test.expected) << "draw " << test.draw;

    // The seed has no bearing on the result, as an empty mix returns before a number is drawn.
    Random random(7);
    EXPECT_EQ(PrefabDistribution().GetRandomPrefab(random), nullptr);
    EXPECT_EQ(PrefabDistribution().PrefabAtDraw(0.0f), nullptr);
}

TEST_F(PrefabDistributionTest, AveragingSumsRawWeightsByIdentity)
{
    // A second template of the same name is another template.
    GameObject& namesake = Template("Citizen1");
    // The raw sums are 7 for the first template, 1 for the second and 2 for the namesake, out of
    // 10. Normalising each mix beforehand would give the first template 62.5 instead of 70, so the
    // expected values pin down the order of the steps.
    const PrefabDistribution first = Mix({{&a, 1.0f}, {&b, 1.0f}});
    const PrefabDistribution second = Mix({{&a, 6.0f}, {&namesake, 2.0f}});
    const PrefabDistribution average = PrefabDistribution::AverageDistribution({&first, &second});
    ASSERT_EQ(average.Chances.size(), 3u);
    EXPECT_FLOAT_EQ(PercentOf(average, a), 70.0f);
    EXPECT_FLOAT_EQ(PercentOf(average, b), 10.0f);
    EXPECT_FLOAT_EQ(PercentOf(average, namesake), 20.0f);
    EXPECT_EQ(first.Chances[0].Percent, 1.0f) << "the inputs are left as they were";
}

TEST_F(PrefabDistributionTest, DistanceBlendDropsATinyShareOfAFarMix)
{
    const PrefabDistribution nearMix = Mix({{&a, 100.0f}});
    const PrefabDistribution farMix = Mix({{&b, 99.0f}, {&c, 1.0f}});
    // The inverse distances 0.5 and 0.05 sum to 0.55. The near template gets 90.909 and the far
    // ones 9.0 and 0.091; the last is under 0.1 and becomes 0. The remaining 99.909 is scaled back
    // to 100, giving 90.99 and 9.01.
    const PrefabDistribution blend =
        PrefabDistribution::AverageDistanceDistribution({{&nearMix, 2.0f}, {&farMix, 20.0f}});
    // The far mix weighs 1/20 against 1/2: its 1 % comes to about 0.09 before the final normalising.
    EXPECT_EQ(PercentOf(blend, c), 0.0f);
    EXPECT_NEAR(PercentOf(blend, a), 90.99f, 0.005f);
    EXPECT_NEAR(PercentOf(blend, b), 9.01f, 0.005f);
    // The far mix keeps its own weight, since the scaling and dropping happen on a copy.
    EXPECT_EQ(farMix.Chances[1].Percent, 1.0f);
}

TEST_F(PrefabDistributionTest, StatusForLogHasOneLinePerEntry)
{
    // Whole weights print without decimals, and every entry ends with a line break, the last one
    // included.
    EXPECT_EQ(Mix({{&a, 25.0f}, {&b, 75.5f}}).GetStatusForLog(), "25% - Citizen1\n75.5% - Citizen2\n");
}
} // namespace
