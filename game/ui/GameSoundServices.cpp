#include "game/ui/GameSoundServices.h"

#include "engine/core/GameObject.h"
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
} // namespace

Transform* GameSoundServices::Player()
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    if (::Player* player = PlayerInteractionsManager::Instance().Player())
        return &player->GetTransform();
    // A stand-in body (the sound demo's fly camera) carries only the tag.
    GameObject* tagged = runtime->FindWithTag("Player");
    return tagged ? &tagged->GetTransform() : nullptr;
}

bool GameSoundServices::InRadioVehicle()
{
    if (!Runtime::TryCurrent())
        return false;
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = interactions.LastDrivableVehicle.Get();
    VehicleSpecific* model = vehicle ? vehicle->GetVehicleSpecific() : nullptr;
    return interactions.inVehicle && model && model->HasRadio;
}

void GameSoundServices::ShowRadioName(const std::string& name)
{
    InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, name);
}
