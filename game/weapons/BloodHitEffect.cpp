/*
 * Makes the blood effect reachable without a reference to it, through a lookup that yields null
 * when none is registered.
 */
#include "game/weapons/BloodHitEffect.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"

static const bool bloodHitEffectType = ComponentTypes::Register<BloodHitEffect>("BloodHitEffect");

BloodHitEffect* BloodHitEffect::Instance()
{
    return FindInstance<BloodHitEffect>({InstanceKind::Registered, MissingInstance::Null});
}

void BloodHitEffect::OnCreate()
{
    // The emitters are gathered before registration, so a caller that finds the instance can emit
    // at once.
    BaseHitEffect::OnCreate();
    RegisterInstance(*this);
}
