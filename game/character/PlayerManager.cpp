#include "game/character/PlayerManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/weapons/WeaponController.h"

static const bool playerManagerType = ComponentTypes::Register<PlayerManager>("PlayerManager");

PlayerManager* PlayerManager::Instance()
{
    return FindInstance<PlayerManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

::Player* PlayerManager::Player() const
{
    return DefaulPlayer.Get();
}

void PlayerManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PlayerRagdoll", PlayerRagdoll);
    visitor.Field("PlayerSignlineMask", PlayerSignlineMask);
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

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const
{
    const ::Player* player = PlayerInteractionsManager::Instance().Player();
    return player && OnPlayerSignline(*player, target, maxDistance);
}

bool PlayerManager::OnPlayerSignline(const ::Player& player, const HitEntity& target, float maxDistance) const
{
    Vector3 from = player.GetTransform().GetPosition() + player.NPCShootVectorOffset();
    Vector3 to = target.GetTransform().GetPosition() + target.NPCShootVectorOffset();
    Vector3 line = to - from;
    float length = Mathf::Min(line.Magnitude(), maxDistance);
    if (length <= 0.0f)
        return true;
    std::uint32_t mask = LayerTable::Project().NamedMask(PlayerSignlineMask);
    return !Physics::Raycast(from, line.Normalized(), length, mask, false);
}
