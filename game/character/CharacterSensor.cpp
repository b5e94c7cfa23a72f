#include "game/character/CharacterSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool characterSensorType = ComponentTypes::Register<CharacterSensor>("CharacterSensor");

void CharacterSensor::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("VehicleLayer", VehicleLayer);
}

void CharacterSensor::OnCreate()
{
    reachProc = std::make_unique<SlowUpdateProc>([this] { LookForVehiclesInReach(); }, ReachPeriod);
}

void CharacterSensor::OnFixedUpdate()
{
    reachProc->ProceedOnFixedUpdate();
}

void CharacterSensor::OnTriggerStay(Collider& other)
{
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (!vehicle)
        return;
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    const Player* player = interactions.Player();
    if (player && player->MoveToCar)
        interactions.AddObstacle(*vehicle);
    else
        interactions.NewNearestVehicle(*vehicle);
}

void CharacterSensor::LookForVehiclesInReach()
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    const Player* player = interactions.Player();
    // On his walk to a door only what his body touches is in the way; the choice is made.
    if (player && player->MoveToCar)
        return;
    if (!vehicleMask)
        vehicleMask = LayerTable::Project().GetMask({VehicleLayer});
    if (*vehicleMask == 0)
        return;
    const Collider* own = GetGameObject().GetComponent<Collider>();
    const Vector3 middle = own ? own->GetBounds().center : GetTransform().GetPosition();
    // A vehicle whose body is in reach but whose middle lies farther than the choice keeps is
    // dropped by the choice at once, before it shows the button: the button shows exactly inside
    // the choice's distance, whichever way the vehicle is turned.
    const int count = Physics::OverlapSphereNonAlloc(middle, PlayerInteractionsManager::distanceForDisableGetIn,
                                                     inReach, *vehicleMask, false);
    for (int i = 0; i < count; ++i)
        if (DrivableVehicle* vehicle = inReach[static_cast<std::size_t>(i)]->GetComponentInParent<DrivableVehicle>())
            interactions.NewNearestVehicle(*vehicle);
}
