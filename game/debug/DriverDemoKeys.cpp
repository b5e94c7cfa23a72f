/*
 * Once a frame the car nearest the hero is looked up through the seat demo, and whatever keys go
 * down in that frame act on that one car, in the order Y, I, H, K. The actions reach the driver
 * through the car's DummyDriver reference and do nothing when it is empty. OnUpdate returns early
 * without a hero, and KickOut and ShootDead count on that because they dereference him.
 */
#include "game/debug/DriverDemoKeys.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/character/Player.h"
#include "game/debug/SeatDriverDemo.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

static const bool driverDemoKeysType = ComponentTypes::Register<DriverDemoKeys>("DriverDemoKeys");

void DriverDemoKeys::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("Seats", Seats);
}

void DriverDemoKeys::OnUpdate()
{
    Player* hero = Hero.Get();
    const SeatDriverDemo* seats = Seats.Get();
    if (!hero || !seats)
        return;
    DrivableVehicle* car = seats->NearestCar(hero->GetTransform().GetPosition());
    if (!car)
        return;
    if (Input::GetKeyDown(KeyCode::Y))
        PullOut(*car);
    if (Input::GetKeyDown(KeyCode::I))
        CallOut(*car);
    if (Input::GetKeyDown(KeyCode::H))
        KickOut(*car);
    if (Input::GetKeyDown(KeyCode::K))
        ShootDead(*car);
}

void DriverDemoKeys::PullOut(DrivableVehicle& car)
{
    // As the hero taking the car: a living driver is dragged out, a dead one just pulled out.
    if (DummyDriver* driver = car.DummyDriver.Get())
        driver->InitOutOfVehicle(!driver->DriverDead, Hero.Get(), false);
}

void DriverDemoKeys::CallOut(DrivableVehicle& car)
{
    // The first argument is false for a living driver too; that is the difference from PullOut,
    // which passes true for him.
    if (DummyDriver* driver = car.DummyDriver.Get())
        driver->InitOutOfVehicle(false, Hero.Get(), false);
}

void DriverDemoKeys::KickOut(DrivableVehicle& car)
{
    if (DummyDriver* driver = car.DummyDriver.Get())
        driver->DropRagdoll(Hero.Get(), Hero->GetTransform().GetForward(), true, false, 0.0f);
}

void DriverDemoKeys::ShootDead(DrivableVehicle& car)
{
    DummyDriver* driver = car.DummyDriver.Get();
    DriverStatus* seat = driver ? driver->DriverStatus.Get() : nullptr;
    if (!seat)
        return;
    // The shot starts 1.4 above the hero's position, not at his feet, and its direction is scaled
    // to unit length.
    const Vector3 from = Hero->GetTransform().GetPosition() + Vector3::Up * 1.4f;
    const Vector3 at = seat->GetTransform().GetPosition();
    seat->OnHit(DamageType::Bullet, Hero.Get(), ShotDamage, at, (at - from).Normalized());
}
