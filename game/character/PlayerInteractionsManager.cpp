#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool playerInteractionsManagerType =
    ComponentTypes::Register<PlayerInteractionsManager>("PlayerInteractionsManager");

PlayerInteractionsManager& PlayerInteractionsManager::Instance()
{
    return *FindInstance<PlayerInteractionsManager>({InstanceKind::CreatedOnUse});
}

::Player* PlayerInteractionsManager::Player() const
{
    return Runtime::Current().FindObjectOfType<::Player>();
}

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle& vehicle)
{
    const ::Player* player = Player();
    DrivableVehicle* current = nearestVehicle.Get();
    if (!current || !player)
    {
        nearestVehicle = &vehicle;
        return;
    }
    const Vector3 hero = player->GetTransform().GetPosition();
    if (Vector3::Distance(hero, vehicle.GetTransform().GetPosition()) <
        Vector3::Distance(hero, current->GetTransform().GetPosition()))
        nearestVehicle = &vehicle;
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle& vehicle)
{
    for (const Ref<DrivableVehicle>& known : obstacles)
        if (known.Get() == &vehicle)
            return;
    obstacles.emplace_back(&vehicle);
}

DrivableVehicle* PlayerInteractionsManager::NearestVehicle() const
{
    return nearestVehicle.Get();
}

void PlayerInteractionsManager::DieInCar()
{
    if (!inVehicle)
        return;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
        dieManager->dieInCar = true;
}

void PlayerInteractionsManager::RemoveObstacles()
{
    for (const Ref<DrivableVehicle>& known : obstacles)
        if (DrivableVehicle* vehicle = known.Get())
            vehicle->RemoveObstacle();
    obstacles.clear();
}

void PlayerInteractionsManager::InteractionWithVehicle()
{
    if (!LastDrivableVehicle.Get())
        return;
    RemoveObstacles();
    inVehicle = true;
}
