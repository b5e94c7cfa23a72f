/*
 * Puts the hero behind the wheel as the scene starts, with no walk to the door. OnStart readies
 * the vehicle and calls Seat, which first tucks the hero's body away in the cabin through
 * SeatHero, then starts the drive, gives the vehicle its driver and marks the shared
 * PlayerInteractionsManager as being in a vehicle.
 */
#include "game/debug/DriveDemoSeat.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool driveDemoSeatType = ComponentTypes::Register<DriveDemoSeat>("DriveDemoSeat");

void DriveDemoSeat::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Vehicle", Vehicle);
    visitor.Field("Hero", Hero);
}

void DriveDemoSeat::OnStart()
{
    DrivableVehicle* vehicle = Vehicle.Get();
    Player* hero = Hero.Get();
    // Both are needed: with either one unset the error is logged and neither the vehicle nor the
    // hero is touched.
    if (!vehicle || !hero)
    {
        Log::Error("DriveDemoSeat on '", GetName(), "': no car or no hero to seat");
        return;
    }
    // The demo's car stands in the scene instead of coming from a pool, so nobody else sets it up.
    vehicle->Init();
    Seat(*vehicle, *hero);
}

void DriveDemoSeat::Seat(DrivableVehicle& vehicle, Player& hero)
{
    SeatHero(vehicle, hero);
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    interactions.LastDrivableVehicle = &vehicle;
    vehicle.Drive(hero);
    // The driver status gets an object of its own under the hero; Init is given him and whether
    // this vehicle leaves its driver vulnerable.
    GameObject& seat = hero.GetGameObject().GetScene().CreateGameObject("DriverStatus");
    seat.GetTransform().SetParent(&hero.GetTransform(), false);
    DriverStatus& status = seat.AddComponent<DriverStatus>();
    status.Init(hero.GetGameObject(), vehicle.DriverIsVulnerable());
    vehicle.CurrentDriver = &status;
    interactions.inVehicle = true;
    interactions.sitInVehicle = true;
}

void DriveDemoSeat::SeatHero(DrivableVehicle& vehicle, Player& hero)
{
    // He rides along inside the cabin, out of sight: his own body neither reads the keys nor bumps the car.
    hero.Remote = true;
    for (Renderer* renderer : hero.GetGameObject().GetComponentsInChildren<Renderer>())
        renderer->SetEnabled(false);
    // A kinematic body takes no gravity or pushes, so physics does not pull him off the seat.
    if (Rigidbody* body = hero.GetComponent<Rigidbody>())
        body->SetKinematic(true);
    if (CapsuleCollider* capsule = hero.GetComponent<CapsuleCollider>())
        capsule->SetEnabled(false);
    Transform* seat = vehicle.VehiclePoints.DriverPosition.Get();
    // A vehicle without a driver point takes him at its own origin. Zero local offset and no local
    // turn then put him exactly on that parent, and he is carried along with it.
    hero.GetTransform().SetParent(seat ? seat : &vehicle.GetTransform(), false);
    hero.GetTransform().SetLocalPosition(Vector3::Zero);
    hero.GetTransform().SetLocalRotation(Quaternion::Identity);
}
