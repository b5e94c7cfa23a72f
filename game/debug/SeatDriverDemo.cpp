/*
 * Fills a street with driven cars: one frame after the start a routine walks the configured seats,
 * takes a car and then a driver from their pools, joins the two and keeps the car in a list.
 * NearestCar later searches that list by distance. The list is not pruned, so a car that has gone
 * or been switched off is passed over at each search.
 */
#include "game/debug/SeatDriverDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleStatus.h"

#include <limits>

static const bool seatDriverDemoType = ComponentTypes::Register<SeatDriverDemo>("SeatDriverDemo");

void SeatDriverDemo::Seat::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Car", Car);
    visitor.Field("Driver", Driver);
    visitor.Field("Spot", Spot);
}

void SeatDriverDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Seats", Seats);
}

void SeatDriverDemo::OnStart()
{
    StartRoutine(Run());
}

Routine SeatDriverDemo::Run()
{
    co_await Wait::Frame(); // the spots stand at their markers by now
    for (const Seat& seat : Seats)
        SeatIn(seat);
}

void SeatDriverDemo::SeatIn(const Seat& seat)
{
    const Transform* spot = seat.Spot.Get();
    if (!seat.Car || !seat.Driver || !spot)
    {
        Log::Error("SeatDriverDemo on '", GetName(), "': a seat lacks its car, driver or spot");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    DrivableVehicle* car =
        pools.GetFromPool<DrivableVehicle>(*seat.Car.Get(), spot->GetPosition(), spot->GetRotation());
    // No driver is taken when the car's pool gave no car. A car enters the list only once it has a
    // driver, so list positions match seat positions only while every seat succeeds.
    DummyDriver* driver = car ? pools.GetFromPool<DummyDriver>(*seat.Driver.Get()) : nullptr;
    if (!driver)
        return;
    // The parent comes first because the zero position and identity rotation that follow are
    // local: they put him at the car's origin, turned as the car is.
    driver->GetTransform().SetParent(&car->GetTransform(), false);
    driver->GetTransform().SetLocalPosition(Vector3::Zero);
    driver->GetTransform().SetLocalRotation(Quaternion::Identity);
    driver->InitDriver(*car);
    // The car is on its driver's side: a police car is the police's.
    const HitEntity* npc = driver->DriverNPC ? driver->DriverNPC->GetComponent<HitEntity>() : nullptr;
    if (VehicleStatus* status = car->GetVehicleStatus(); status && npc)
        status->Faction = npc->Faction;
    cars.emplace_back(car);
}

DrivableVehicle* SeatDriverDemo::NearestCar(const Vector3& point) const
{
    DrivableVehicle* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Strict comparison keeps the earlier seat on a tie: with cars at 12, 5 and 5 m the second one
    // is returned.
    for (const Ref<DrivableVehicle>& car : cars)
        if (DrivableVehicle* present = car.Get(); present && present->GetGameObject().IsActiveInHierarchy())
            if (float distance = Vector3::Distance(present->GetTransform().GetPosition(), point);
                distance < best)
            {
                best = distance;
                nearest = present;
            }
    return nearest;
}
