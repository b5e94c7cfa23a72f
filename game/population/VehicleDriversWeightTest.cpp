/*
 * Checks the driver draw for a vehicle with a usable mix and three ways of ending at the default
 * driver: a drawn object that is no driver, an empty mix and a vehicle without an entry.
 */
#include "game/population/VehicleDriversWeight.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

#include <gtest/gtest.h>

namespace
{
TEST(VehicleDriversWeightTest, DrawsTheVehiclesMixOrFallsBackToTheDefaultDriver)
{
    HeadlessRunner runner;
    auto inactive = [&runner](const char* name) -> GameObject& {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object;
    };
    DummyDriver& fallback = inactive("Default").AddComponent<DummyDriver>();
    DummyDriver& taxiDriver = inactive("TaxiDriver").AddComponent<DummyDriver>();
    GameObject& notADriver = inactive("Bench");
    DrivableVehicle& taxi = inactive("Taxi").AddComponent<DrivableVehicle>();
    DrivableVehicle& van = inactive("Van").AddComponent<DrivableVehicle>();
    DrivableVehicle& bus = inactive("Bus").AddComponent<DrivableVehicle>();
    VehicleDriversWeight& weights =
        runner.GetScene().CreateGameObject("Drivers").AddComponent<VehicleDriversWeight>();
    weights.DefaultDriver = &fallback;
    weights.VehicleDistributions.push_back({"taxi", &taxi, {}});
    // A single chance makes the draw certain, so the result doesn't depend on the seed.
    weights.VehicleDistributions.back().Distribution.Chances.push_back({&taxiDriver.GetGameObject(), 1.0f});
    weights.VehicleDistributions.push_back({"van", &van, {}});
    weights.VehicleDistributions.back().Distribution.Chances.push_back({&notADriver, 1.0f});
    // The bus has an entry but no chances, which tests the empty draw separately from a missing
    // entry.
    weights.VehicleDistributions.push_back({"bus", &bus, {}});

    Random random(3);
    EXPECT_EQ(weights.GetVehicleDriver(&taxi, random), &taxiDriver);
    EXPECT_EQ(weights.GetVehicleDriver(&van, random), &fallback) << "the draw is no seated driver";
    EXPECT_EQ(weights.GetVehicleDriver(&bus, random), &fallback) << "an empty mix";
    EXPECT_EQ(weights.GetVehicleDriver(nullptr, random), &fallback) << "no entry";
}
} // namespace
