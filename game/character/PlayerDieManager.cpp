#include "game/character/PlayerDieManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool playerDieManagerType = ComponentTypes::Register<PlayerDieManager>("PlayerDieManager");

void PlayerDieManager::RagdolChanger::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Type", Type);
    visitor.Field("Ragdoll", Ragdoll);
}

PlayerDieManager* PlayerDieManager::Instance()
{
    return FindInstance<PlayerDieManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void PlayerDieManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RagdolChangers", RagdolChangers);
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType type) const
{
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.Type == type)
            return changer.Ragdoll.Get();
    return nullptr;
}
