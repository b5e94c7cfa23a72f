/*
 * Gives QualityManager a pedestrian and a vehicle count below, inside and above its range while a
 * TrafficManager exists in a scene, then checks that the count read back and the manager's own
 * maximum are the same clamped number: 1 becomes 3, 7 stays 7 and 11 becomes 10.
 */
#include "game/population/TrafficManager.h"

#include "engine/app/HeadlessRunner.h"
#include "game/core/QualityManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

struct DensityCase
{
    const char* name;
    int asked;
    int kept; // stored and given to the running traffic
};

const DensityCase DensityCases[] = {
    {"BelowTheRange", 1, 3},
    {"InTheRange", 7, 7},
    {"AboveTheRange", 11, 10},
};

class TrafficManagerDensity : public testing::TestWithParam<DensityCase>
{
protected:
    // Declaration order matters: the runner must exist before traffic is initialised from its
    // scene, and the profile is in place before a test body stores any count.
    HeadlessRunner runner;
    TestProfileStore profile{"traffic-density"};
    TrafficManager& traffic =
        runner.GetScene().CreateGameObject("TrafficManager").AddComponent<TrafficManager>();
};

// The running traffic never gets a count the settings would refuse to store.
TEST_P(TrafficManagerDensity, TheTrafficGetsTheStoredClampedCount)
{
    QualityManager::SetCountPedestrians(GetParam().asked);
    QualityManager::SetCountVehicles(GetParam().asked);

    EXPECT_EQ(QualityManager::CountPedestrians(), GetParam().kept);
    EXPECT_EQ(QualityManager::CountVehicles(), GetParam().kept);
    EXPECT_EQ(traffic.MaxCountPedestrians, GetParam().kept);
    EXPECT_EQ(traffic.MaxCountVehicles, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Counts, TrafficManagerDensity, testing::ValuesIn(DensityCases),
                         [](const auto& info) { return std::string(info.param.name); });
