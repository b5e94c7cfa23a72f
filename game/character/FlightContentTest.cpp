#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/character/AnimationController.h"
#include "game/character/PlayerSetuperHelper.h"
#include "game/core/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// One second of the driver holding these bools, then the state the hero's body should be playing.
struct FlightPhase
{
    std::vector<std::pair<const char*, bool>> bools;
    const char* state;
};

struct FlightRoute
{
    const char* name;
    std::vector<FlightPhase> phases;
};

// Every route starts on the street ("Grounded", on the ground) and ends back on it or in a fall.
const FlightRoute FlightRoutes[] = {
    {"TakeOffCruiseSprintAndLand",
     {{{{"IsFlying", true}}, "Hover"},
      {{{"IsMoving", true}}, "Fly"},
      {{{"Sprint", true}}, "FlySprint"},
      {{{"Sprint", false}}, "Fly"},
      {{{"IsMoving", false}}, "Hover"},
      {{{"IsFlying", false}}, "Grounded"}}},
    {"SprintFromAHoverAndStopInTheAir",
     {{{{"IsFlying", true}, {"OnGround", false}}, "Hover"},
      {{{"Sprint", true}}, "FlySprint"},
      {{{"Sprint", false}}, "Hover"},
      {{{"IsMoving", true}, {"Sprint", true}}, "FlySprint"},
      {{{"IsFlying", false}}, "Airborne"},
      {{{"OnGround", true}, {"IsMoving", false}, {"Sprint", false}}, "Grounded"}}},
    {"LandsFromASprint",
     {{{{"IsFlying", true}, {"IsMoving", true}, {"Sprint", true}}, "FlySprint"},
      {{{"IsFlying", false}, {"Sprint", false}, {"IsMoving", false}}, "Grounded"}}},
    {"GlidesToALanding",
     {{{{"OnGround", false}}, "Airborne"},
      {{{"Gliding", true}}, "Glide"},
      {{{"OnGround", true}, {"Gliding", false}}, "Grounded"}}},
    {"ASlowerFallEndsTheGlide",
     {{{{"OnGround", false}, {"Gliding", true}}, "Glide"},
      {{{"Gliding", false}}, "Airborne"}}},
    {"ATakeOffEndsTheGlide",
     {{{{"OnGround", false}, {"Gliding", true}}, "Glide"},
      {{{"Gliding", false}, {"IsFlying", true}}, "Hover"},
      {{{"IsFlying", false}, {"OnGround", true}}, "Grounded"}}},
    {"TakesOffWhileCrouching",
     {{{{"Crouch", true}}, "Crouch"},
      {{{"IsFlying", true}}, "Hover"},
      {{{"Crouch", false}, {"IsFlying", false}}, "Grounded"}}},
};

class HeroFlightStates : public testing::TestWithParam<FlightRoute>
{
};

// The hero's animator plays the flight the driver reports: a state stuck on the way (a missing or
// mistyped transition) would show him running in mid-air.
TEST_P(HeroFlightStates, FollowTheDriversFlight)
{
    LogCapture log;
    AnimationAssets assets;
    AnimatorPlayback playback(assets.GetController("Hero"));
    AnimatorCallbacks quiet;
    playback.Parameters().SetBool(Animator::StringToHash("OnGround"), true);
    for (int frame = 0; frame < 20; ++frame)
        playback.Evaluate(0.05f, 1.0f, quiet);
    ASSERT_TRUE(playback.GetCurrentStateInfo(0).IsName("Grounded"));

    int phase = 0;
    for (const FlightPhase& step : GetParam().phases)
    {
        for (const auto& [name, value] : step.bools)
            playback.Parameters().SetBool(Animator::StringToHash(name), value);
        for (int frame = 0; frame < 20; ++frame)
            playback.Evaluate(0.05f, 1.0f, quiet);
        EXPECT_TRUE(playback.GetCurrentStateInfo(0).IsName(step.state)) << "phase " << phase << ": " << step.state;
        ++phase;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, HeroFlightStates, testing::ValuesIn(FlightRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped hero flies only once an ability item gives him the flight, and holds no knock-down
// immunity of his own in the air.
TEST(FlightContentTest, TheHeroFliesOnlyWithTheAbility)
{
    HeadlessRunner runner;
    LogCapture log;
    runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    EXPECT_FALSE(driver.UseSuperFly);
    EXPECT_FALSE(driver.RDExpInvulOnFly);
    EXPECT_FALSE(driver.RDCollInvulOnFly);
    EXPECT_FALSE(hero->GetComponent<PlayerSetuperHelper>()->SuperFly) << "no fly buttons for him yet";
    EXPECT_FLOAT_EQ(driver.MaxHigh, 100.0f);
    EXPECT_LT(driver.MinHeightForGlide, driver.MaxHigh);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
