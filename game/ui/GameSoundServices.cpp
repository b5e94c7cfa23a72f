#include "game/ui/GameSoundServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/ServiceSlot.h"
#include "game/ui/InGameLogManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace
{
GameSoundServices services;
const bool filled = (ServiceSlot<SoundServices>::Replace(&services), true);

// Sounds only ask who listens and what he rides: a scene without vehicle interactions (the sound demo's
// fly camera) has nobody in a vehicle, and making the manager here would give it get-in buttons to miss.
PlayerInteractionsManager* Interactions()
{
    return FindInstance<PlayerInteractionsManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}
} // namespace

Transform* GameSoundServices::Player()
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    if (const PlayerInteractionsManager* interactions = Interactions())
        if (::Player* player = interactions->Player())
            return &player->GetTransform();
    // A stand-in body (the sound demo's fly camera) carries only the tag.
    GameObject* tagged = runtime->FindWithTag("Player");
    return tagged ? &tagged->GetTransform() : nullptr;
}

bool GameSoundServices::InRadioVehicle()
{
    if (!Runtime::TryCurrent())
        return false;
    const PlayerInteractionsManager* interactions = Interactions();
    if (!interactions)
        return false;
    DrivableVehicle* vehicle = interactions->LastDrivableVehicle.Get();
    VehicleSpecific* model = vehicle ? vehicle->GetVehicleSpecific() : nullptr;
    return interactions->inVehicle && model && model->HasRadio;
}

void GameSoundServices::ShowRadioName(const std::string& name)
{
    InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, name);
}
