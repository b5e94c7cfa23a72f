/*
 * Brings cars out of a pool and lets keys, or a timed routine, damage and use them. OnStart
 * launches Run, which fills the car list and then, with AutoPlay, keeps hitting the first car;
 * OnUpdate turns key presses into calls on the nearest car. The two share keyPressed, which ends
 * the routine for good. Pooled cars stay in the list while inactive, so each use checks that the
 * car is active first.
 */
#include "game/debug/CarDamageDemoKeys.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/character/Player.h"
#include "game/controls/Controls.h"
#include "game/core/PoolManager.h"
#include "game/debug/DriveDemoSeat.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

static const bool carDamageDemoKeysType = ComponentTypes::Register<CarDamageDemoKeys>("CarDamageDemoKeys");

namespace
{
constexpr const char* FireButton = "Fire";
} // namespace

void CarDamageDemoKeys::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("CarPrefab", CarPrefab);
    visitor.Field("CarSpots", CarSpots);
    visitor.Field("AutoPlay", AutoPlay);
    visitor.Field("AutoPlayStart", AutoPlayStart);
    visitor.Field("AutoPlayPeriod", AutoPlayPeriod);
}

void CarDamageDemoKeys::OnStart()
{
    // Without both references the routine does not start, so the list stays empty and the keys
    // find no car.
    if (!CarPrefab || !Hero)
    {
        Log::Error("CarDamageDemoKeys on '", GetName(), "': no car template or no hero");
        return;
    }
    StartRoutine(Run());
}

Routine CarDamageDemoKeys::Run()
{
    co_await Wait::Frame(); // the spots stand at their markers by now
    for (const Ref<Transform>& spot : CarSpots)
        if (const Transform* at = spot.Get())
        {
            GameObject& car =
                PoolManager::Instance().GetFromPool(*CarPrefab.Get(), at->GetPosition(), at->GetRotation());
            // A template without a DrivableVehicle still puts an object at the spot but adds
            // nothing to the list.
            if (DrivableVehicle* vehicle = car.GetComponent<DrivableVehicle>())
                cars.emplace_back(vehicle);
        }
    if (!AutoPlay)
        co_return;
    co_await Wait::Seconds(AutoPlayStart);
    // Tested after each wait, so a key pressed during the opening delay prevents even the first
    // shot, and one pressed between shots prevents the next.
    while (!keyPressed)
    {
        // The first car only while it is out: once destroyed it rests in its pool.
        if (DrivableVehicle* first = cars.empty() ? nullptr : cars.front().Get();
            first && first->GetGameObject().IsActiveInHierarchy())
            Hit(*first);
        co_await Wait::Seconds(AutoPlayPeriod);
    }
}

void CarDamageDemoKeys::OnUpdate()
{
    const bool hit = Input::GetKeyDown(KeyCode::H);
    const bool repair = Input::GetKeyDown(KeyCode::Y);
    const bool door = Input::GetKeyDown(KeyCode::I);
    const bool seat = Input::GetKeyDown(KeyCode::T);
    const bool fire = Controls::GetButtonDown(FireButton);
    if (!(hit || repair || door || seat || fire))
        return;
    // Set before a car is looked for, so a key stops AutoPlay even when no car is near to act on.
    keyPressed = true;
    if (seat)
        SeatInSecondCar();
    // Looked up once, so keys pressed in the same frame all act on the same car.
    DrivableVehicle* car = NearestCar();
    if (!car)
        return;
    if (hit)
        Hit(*car);
    if (repair)
        Repair(*car);
    if (door)
        OpenDoor(*car);
    // Only the turn happens here; the shot itself is not fired by this class.
    if (fire)
        FaceCar(*car);
}

void CarDamageDemoKeys::FaceCar(const DrivableVehicle& car) const
{
    Player* hero = Hero.Get();
    if (!hero || hero->GetTransform().GetParent())
        return; // at the wheel he shoots nothing
    Transform& body = hero->GetTransform();
    Vector3 line = car.GetTransform().GetPosition() - body.GetPosition();
    // Levelled so that the hero stays upright when the car stands higher or lower.
    line.y = 0.0f;
    // Less than a millimetre apart on the ground there is no direction to face.
    if (line.SqrMagnitude() < 1e-6f)
        return;
    body.SetRotation(Quaternion::LookRotation(line.Normalized()));
    if (CameraMode* view = CameraManager::Instance().GetCurrentCameraMode())
        view->Reset();
}

DrivableVehicle* CarDamageDemoKeys::NearestCar() const
{
    const Player* hero = Hero.Get();
    if (!hero)
        return nullptr;
    const Vector3 from = hero->GetTransform().GetPosition();
    DrivableVehicle* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<DrivableVehicle>& entry : cars)
    {
        DrivableVehicle* car = entry.Get();
        if (!car || !car->GetGameObject().IsActiveInHierarchy())
            continue;
        const float distance = Vector3::Distance(from, car->GetTransform().GetPosition());
        // The first active car is taken whatever its distance, so the starting value of best is
        // not compared. At equal distances the earlier car in the list wins.
        if (!nearest || distance < best)
        {
            nearest = car;
            best = distance;
        }
    }
    return nearest;
}

void CarDamageDemoKeys::Hit(DrivableVehicle& car)
{
    VehicleStatus* status = car.GetVehicleStatus();
    Player* hero = Hero.Get();
    if (!status || !hero)
        return;
    // Aims one unit above the status object's origin. From 4 m away on level ground the offset (4,
    // 1) gives a direction of about 0.97 along and 0.24 up.
    const Vector3 target = status->GetTransform().GetPosition() + Vector3::Up;
    const Vector3 direction = (target - hero->GetTransform().GetPosition()).Normalized();
    // Passing the hero as the owner makes the damage count as his, also for AutoPlay's shots.
    status->OnHit(DamageType::Bullet, hero, HitDamage, target, direction);
}

void CarDamageDemoKeys::Repair(DrivableVehicle& car)
{
    if (VehicleStatus* status = car.GetVehicleStatus())
        status->Repair(RepairAmount);
}

void CarDamageDemoKeys::OpenDoor(DrivableVehicle& car)
{
    car.OpenVehicleDoor(VehicleDoor::RightDoor, true);
}

void CarDamageDemoKeys::SeatInSecondCar()
{
    // Needs at least two listed cars; with fewer, the key does nothing.
    DrivableVehicle* second = cars.size() > 1 ? cars[1].Get() : nullptr;
    Player* hero = Hero.Get();
    // A car that already has a controller is left alone, so pressing the key again does not seat
    // the hero twice.
    if (second && hero && second->GetGameObject().IsActiveInHierarchy() && !second->GetController())
        DriveDemoSeat::Seat(*second, *hero);
}
