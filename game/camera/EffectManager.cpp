/*
 * Makes the live component reachable through Instance, from its registration in OnCreate until
 * OnDestroy withdraws it; outside that span the lookup asks for null, so callers must check.
 */
#include "game/camera/EffectManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool effectManagerType = ComponentTypes::Register<EffectManager>("EffectManager");

EffectManager* EffectManager::Instance()
{
    return FindInstance<EffectManager>({InstanceKind::Registered, MissingInstance::Null});
}

void EffectManager::OnCreate()
{
    RegisterInstance(*this);
}

void EffectManager::OnDestroy()
{
    SingleInstance<EffectManager>::Unregister(*this);
}
