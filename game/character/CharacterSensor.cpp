#include "game/character/CharacterSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool characterSensorType = ComponentTypes::Register<CharacterSensor>("CharacterSensor");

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
