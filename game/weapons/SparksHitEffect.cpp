/*
 * Makes the sparks effect findable through Instance by registering it at creation, once the base
 * class has done its own set-up.
 */
#include "game/weapons/SparksHitEffect.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"

static const bool sparksHitEffectType = ComponentTypes::Register<SparksHitEffect>("SparksHitEffect");

SparksHitEffect* SparksHitEffect::Instance()
{
    return FindInstance<SparksHitEffect>({InstanceKind::Registered, MissingInstance::Null});
}

void SparksHitEffect::OnCreate()
{
    BaseHitEffect::OnCreate();
    RegisterInstance(*this);
}
