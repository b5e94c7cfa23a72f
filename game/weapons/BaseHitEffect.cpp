/*
 * Emitters are gathered once at creation and held by Ref, so one destroyed later is skipped when
 * the effect moves and bursts.
 */
#include "game/weapons/BaseHitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BaseHitEffect::OnCreate()
{
    for (ParticleEmitter* emitter : GetGameObject().GetComponentsInChildren<ParticleEmitter>(true))
        emitters.emplace_back(emitter);
}

void BaseHitEffect::Emit(const Vector3& point)
{
    GetTransform().SetPosition(point);
    for (const Ref<ParticleEmitter>& emitter : emitters)
        if (ParticleEmitter* alive = emitter.Get())
            alive->Emit();
}
