/*
 * Plays the sound of a blast and shows its flash at a point, as the one registered service of a
 * scene. Blasts fetch it through Instance and call Emit, whose short form passes no clip. The
 * sound and the flash are independent, so a scene without a PointSoundManager still gets the
 * flash.
 */
#include "game/weapons/ExplosionSFX.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TypeOfSound.h"

static const bool explosionSFXType = ComponentTypes::Register<ExplosionSFX>("ExplosionSFX");

ExplosionSFX* ExplosionSFX::Instance(const GameObject& asker)
{
    ExplosionSFX* service = FindInstance<ExplosionSFX>({InstanceKind::Registered, MissingInstance::Null});
    // A scene left without the service still has its blasts hurt and push; saying so once is enough.
    static const Scene* warnedScene = nullptr;
    // The last scene reported is remembered across calls, so repeated blasts there log nothing
    // more, while a different scene gets its own error.
    if (!service && warnedScene != &asker.GetScene())
    {
        warnedScene = &asker.GetScene();
        Log::Error("ExplosionSFX: the scene has none, blasts go silent and unseen");
    }
    return service;
}

void ExplosionSFX::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PrefabDestructTime", PrefabDestructTime);
}

void ExplosionSFX::OnCreate()
{
    // Registration is paired with the removal in OnDestroy, so that Instance does not hand out a
    // destroyed service.
    RegisterInstance(*this);
    emmiters.clear();
    for (ParticleEmitter* emitter : GetGameObject().GetComponentsInChildren<ParticleEmitter>(true))
        emmiters.emplace_back(emitter);
}

void ExplosionSFX::OnDestroy()
{
    SingleInstance<ExplosionSFX>::Unregister(*this);
}

void ExplosionSFX::Emit(const Vector3& pos, GameObject* prefub)
{
    Emit(pos, prefub, nullptr, 1.0f);
}

void ExplosionSFX::Emit(const Vector3& pos, GameObject* prefub, std::shared_ptr<const AudioClip> customSound,
                        float customVolume)
{
    ExplosionPrefab = prefub;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
    {
        // A clip given by the caller replaces the stock explosion sound and brings its own volume;
        // customVolume has no effect without a clip.
        if (customSound)
            sounds->PlaySoundAtPoint(pos, std::move(customSound), customVolume);
        else
            sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    if (prefub)
    {
        // The pool's own delayed return ties the copy to its take and outlives this service.
        PoolManager& pools = PoolManager::Instance();
        pools.ReturnToPoolWithDelay(&pools.GetFromPool(*prefub, pos, Quaternion::Identity),
                                    PrefabDestructTime);
        // A template stands in for the service's own emitters, so they do not burst as well and
        // the service stays where it is.
        return;
    }
    GetTransform().SetPosition(pos);
    for (const Ref<ParticleEmitter>& emitter : emmiters)
        if (ParticleEmitter* system = emitter.Get())
            system->Emit();
}
