/*
 * Steps a headless scene to check that the GPS follows the inVehicle flag and stays off without an
 * interactions manager.
 */
#include "game/ui/GPSEnableHelper.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/StaticReset.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/ui/GPSManager.h"

#include <gtest/gtest.h>

namespace
{
TEST(GPSEnableHelperTest, TheGpsRunsExactlyWhileTheHeroRides)
{
    StaticReset::RunAll();
    {
        HeadlessRunner runner;
        GameObject& object = runner.GetScene().CreateGameObject("GPS");
        GPSManager& gps = object.AddComponent<GPSManager>();
        object.AddComponent<GPSEnableHelper>();
        runner.Step(1, 0.02f);
        EXPECT_FALSE(gps.IsEnabled()) << "no interactions manager: the GPS stays as it was";

        PlayerInteractionsManager& interactions =
            runner.GetScene().CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
        // Starts from off, so each of the three values is a change, and the last proves the GPS
        // can come back on.
        for (bool riding : {true, false, true})
        {
            interactions.inVehicle = riding;
            runner.Step(1, 0.02f);
            EXPECT_EQ(gps.IsEnabled(), riding);
        }
    }
    // Runs after the inner scope has destroyed the runner, so no static state is left for the next
    // test.
    StaticReset::RunAll();
}
} // namespace
