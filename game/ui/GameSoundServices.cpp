#include "game/ui/GameSoundServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/ServiceSlot.h"
#include "game/ui/InGameLogManager.h"

namespace
{
GameSoundServices services;
const bool filled = (ServiceSlot<SoundServices>::Replace(&services), true);
} // namespace

Transform* GameSoundServices::Player()
{
    Runtime* runtime = Runtime::TryCurrent();
    GameObject* player = runtime ? runtime->FindWithTag("Player") : nullptr;
    return player ? &player->GetTransform() : nullptr;
}

void GameSoundServices::ShowRadioName(const std::string& name)
{
    InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, name);
}
