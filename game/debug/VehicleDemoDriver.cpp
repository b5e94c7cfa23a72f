#include "game/debug/VehicleDemoDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/debug/DemoHeroPlacement.h"
#include "game/vehicles/DrivableVehicle.h"

#include <algorithm>
#include <functional>

static const bool vehicleDemoDriverType = ComponentTypes::Register<VehicleDemoDriver>("VehicleDemoDriver");

namespace
{
constexpr float FirstStop = 1.0f; // real seconds from the start to the first stop
// Real seconds a vehicle button may take to show: after getting in or out the buttons wait 5 s.
constexpr float ButtonTimeout = PlayerInteractionsManager::waitingTimeForVehicleButtons + 2.0f;
constexpr float SeatTimeout = 15.0f; // his walk gives up at 10 s and seats him at once
constexpr float OutTimeout = 10.0f;  // the longest way out, a jump from the air, takes 2.7 s
constexpr int StopKeys = 9;

bool Shown(const Ref<GameObject>& button)
{
    const GameObject* object = button.Get();
    return object && object->IsActiveInHierarchy();
}

// A condition, or the real time it may take being up.
auto Within(float seconds, std::function<bool()> condition)
{
    const float until = Time::RealtimeSinceStartup() + seconds;
    return [until, condition = std::move(condition)] {
        return condition() || Time::RealtimeSinceStartup() >= until;
    };
}
} // namespace

void VehicleDemoDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Stops", Stops);
    visitor.Field("Seated", Seated);
    visitor.Field("Refused", Refused);
}

void VehicleDemoDriver::OnStart()
{
    if (Stops.empty())
    {
        Log::Error("VehicleDemoDriver on '", GetName(), "': no stops");
        return;
    }
    StartRoutine(Round());
}

void VehicleDemoDriver::OnUpdate()
{
    const int keys = std::min<int>(StopKeys, static_cast<int>(Stops.size()));
    for (int stop = 0; stop < keys; ++stop)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + stop)))
        {
            keysTookOver = true;
            StopAllRoutines();
            PutHeroAt(Stops[static_cast<std::size_t>(stop)]);
        }
}

Routine VehicleDemoDriver::Round()
{
    co_await Wait::Realtime(FirstStop);
    for (std::size_t stop = 0; !keysTookOver; stop = (stop + 1) % Stops.size())
        co_await Visit(Stops[stop]);
}

Routine VehicleDemoDriver::Visit(VehicleDemoStop stop)
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = stop.Vehicle.Get();
    if (!vehicle || !stop.Spot.Get() || !interactions.Player())
    {
        Log::Error("VehicleDemoDriver on '", GetName(), "': a stop without its vehicle, its spot or a hero");
        co_await Wait::Realtime(Refused);
        co_return;
    }
    PutHeroAt(stop);
    // What was moved touches its new surroundings (the bank, not the pool's water) from the next
    // physics steps on.
    co_await Wait::FixedStep();
    co_await Wait::FixedStep();
    co_await Wait::Until(Within(ButtonTimeout, [&] {
        return Shown(interactions.GetInVehicleButton) && interactions.LastDrivableVehicle.Get() == vehicle;
    }));
    if (interactions.LastDrivableVehicle.Get() != vehicle)
    {
        Log::Warning("VehicleDemoDriver on '", GetName(), "': '", vehicle->GetName(),
                     "' never became the vehicle to take from its spot");
        co_return;
    }
    interactions.GetIntoVehicle();
    co_await Wait::Until(Within(SeatTimeout, [&] { return interactions.inVehicle; }));
    if (!interactions.inVehicle)
    {
        co_await Wait::Realtime(Refused);
        co_return;
    }
    // A player presses the get-out button once it shows, and only what he can: not while he still
    // takes his seat.
    auto canGetOut = [&] {
        return Shown(interactions.GetOutVehicleButton) && interactions.IsPossibleGetOut();
    };
    co_await Wait::Until(Within(ButtonTimeout, canGetOut));
    co_await Wait::Realtime(Seated);
    co_await Wait::Until(Within(ButtonTimeout, canGetOut));
    interactions.GetOutFromVehicle(false);
    co_await Wait::Until(Within(OutTimeout, [&] {
        const ::Player* hero = interactions.Player();
        return !interactions.inVehicle && hero && hero->IsEnabled() && !hero->GetTransform().GetParent();
    }));
    ++done;
}

void VehicleDemoDriver::PutHeroAt(const VehicleDemoStop& stop) const
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    ::Player* hero = interactions.Player();
    if (!hero || interactions.inVehicle)
        return; // a key pressed at the wheel: R first
    if (DrivableVehicle* vehicle = stop.Vehicle.Get(); vehicle && stop.VehicleAt.Get())
    {
        const Transform& at = *stop.VehicleAt.Get();
        vehicle->GetTransform().SetPositionAndRotation(at.GetPosition(), at.GetRotation());
        if (Rigidbody* body = vehicle->GetMainRigidbody())
        {
            body->SetPosition(at.GetPosition());
            body->SetRotation(at.GetRotation());
            body->SetVelocity(Vector3::Zero);
        }
    }
    if (const Transform* spot = stop.Spot.Get())
        PlaceDemoHero(*hero, spot->GetPosition(), spot->GetRotation());
}
