/*
 * Plays a one-state controller with the reset attached and reads the "ForceGet" flag before the
 * 0.9 mark, after it, and once more after raising it again.
 */
#include "game/population/ForceGetOutReset.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace
{
// A driver's two-second exit state carrying the reset, the forced flag set as the exit starts.
TEST(ForceGetOutResetTest, ClearsTheForcedFlagOnceNearTheEndOfTheState)
{
    HeadlessRunner runner;
    Animator& animator = runner.GetScene().CreateGameObject("Driver").AddComponent<Animator>();
    animator.SetController(AnimatorControllerReader::Read(
        R"({"parameters": [{"name": "ForceGet", "type": "Bool"}],
            "layers": [{"states": [{"name": "GetOut", "length": 2, "behaviours": [{"type": "ForceGetOutReset"}]}]}]})",
        "GetOut"));
    // Gets the state going before the flag is raised.
    runner.Step();
    animator.SetBool("ForceGet", true);

    runner.Step(16, 0.1f); // 0.85 of the state
    EXPECT_TRUE(animator.GetBool("ForceGet"));
    // The 18 steps make 1.8 s of 2 s, exactly 0.9; the opening step carries the time past that
    // strict limit.
    runner.Step(2, 0.1f); // past 0.9
    EXPECT_FALSE(animator.GetBool("ForceGet"));

    // Raised again without a new entry, so the reset has to leave it alone.
    animator.SetBool("ForceGet", true);
    runner.Step(1, 0.1f);
    EXPECT_TRUE(animator.GetBool("ForceGet")) << "once per entry of the state";
}
} // namespace
