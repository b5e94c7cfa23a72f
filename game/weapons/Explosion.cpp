#include "game/weapons/Explosion.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"

#include <algorithm>

static const bool explosionType = ComponentTypes::Register<Explosion>("Explosion");

void Explosion::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MaxDamage", MaxDamage);
    visitor.Field("ExplosionRange", ExplosionRange);
    visitor.Field("MaxForce", MaxForce);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    MaxForce = explosionForce;
    const Vector3 centre = GetTransform().GetPosition();
    const auto ignored = [&ignoredGameObjects](const GameObject& object) {
        for (const Ref<GameObject>& skip : ignoredGameObjects)
            if (skip.Get() &&
                (skip.Get() == &object || object.GetTransform().IsChildOf(skip->GetTransform())))
                return true;
        return false;
    };
    std::vector<HitEntity*> exploded;
    std::vector<Rigidbody*> pushed;
    for (Collider* collider : Physics::OverlapSphere(centre, explosionRange))
    {
        GameObject& object = collider->GetGameObject();
        if (ignored(object))
            continue;
        const Vector3 point = collider->ClosestPointOnBounds(centre);
        const float distance = Vector3::Distance(centre, point);
        const float share =
            explosionRange > 0 ? std::clamp(1.0f - distance / explosionRange, 0.0f, 1.0f) : 0.0f;
        Vector3 direction = (point - centre).Normalized();
        if (direction == Vector3::Zero)
            direction = Vector3::Up;
        HitEntity* entity = object.GetComponentInParent<HitEntity>();
        if (entity && std::find(exploded.begin(), exploded.end(), entity) == exploded.end())
        {
            exploded.push_back(entity);
            entity->OnHit(DamageType::Explosion, initiator, maxDamage * share, point, direction);
        }
        Rigidbody* body = collider->GetAttachedRigidbody();
        if (body && !body->IsKinematic() && std::find(pushed.begin(), pushed.end(), body) == pushed.end())
        {
            pushed.push_back(body);
            body->AddForce(direction * (MaxForce * share), ForceMode::Impulse);
        }
    }
    PoolManager::Instance().ReturnToPool(this);
}
