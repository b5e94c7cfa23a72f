/*
 * Checks the answers and the counter of OneFrameFixedUpdate, first from a component's real physics
 * steps, then by direct calls within one frame and the next.
 */
#include "game/core/OneFrameFixedUpdate.h"

#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Asks in each physics step whether the frame already had one.
class StepCounter : public Component
{
public:
    OneFrameFixedUpdate frame;
    std::vector<bool> answers;
    std::vector<int> counts;

protected:
    void OnFixedUpdate() override
    {
        // Asked before the count is read, since the question is what updates the count.
        answers.push_back(frame.IsSameFrameCountFrame());
        counts.push_back(frame.FixedCounts());
    }
};

TEST(OneFrameFixedUpdateTest, CountsThePhysicsStepsOfEachFrame)
{
    HeadlessRunner runner;
    // A quarter is exact in binary, so 0.75 s holds three full steps with no rounding.
    runner.SetFixedDeltaTime(0.25f);
    StepCounter& counter = runner.GetScene().CreateGameObject("Counter").AddComponent<StepCounter>();

    runner.Step(0.75f); // three steps in one frame
    runner.Step(0.25f); // one step in the next

    EXPECT_EQ(counter.answers, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(counter.counts, (std::vector<int>{1, 2, 3, 1}));
}

TEST(OneFrameFixedUpdateTest, PlainQuestionLeavesTheCountAlone)
{
    HeadlessRunner runner;
    OneFrameFixedUpdate frame;

    EXPECT_FALSE(frame.IsSameFrame());
    EXPECT_TRUE(frame.IsSameFrame());
    EXPECT_TRUE(frame.IsSameFrameCountFrame());
    // The count starts at 1 and only the counting call added to it.
    EXPECT_EQ(frame.FixedCounts(), 2);
    runner.Step();
    EXPECT_FALSE(frame.IsSameFrame());
    EXPECT_EQ(frame.FixedCounts(), 2);
}
} // namespace
