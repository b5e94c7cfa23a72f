#include "game/character/PlayerManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/character/Player.h"
#include "game/weapons/WeaponController.h"

static const bool playerManagerType = ComponentTypes::Register<PlayerManager>("PlayerManager");

PlayerManager* PlayerManager::Instance()
{
    return FindInstance<PlayerManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void PlayerManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PlayerRagdoll", PlayerRagdoll);
}

void PlayerManager::OnStart()
{
    ::Player* player = Runtime::Current().FindObjectOfType<::Player>(true);
    if (player && !DefaulPlayer.Get())
    {
        DefaulPlayer = player;
        DefaultWeaponController = player->GetComponent<::WeaponController>();
        WeaponController = DefaultWeaponController;
    }
    if (PlayerRagdoll.Get())
        return;
    GameObject* source = player ? player->Ragdoll.Get() : nullptr;
    if (!source)
    {
        Log::Warning("PlayerManager on '", GetName(),
                     "': no player with a ragdoll template; knock-downs keep him standing");
        return;
    }
    GameObject& copy = Instantiate(*source);
    copy.SetActive(false);
    PlayerRagdoll = &copy;
}
