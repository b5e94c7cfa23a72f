/*
 * Sets off a pooled blast and hands its object back to the pool within the same call. Init stores
 * the values and the centre, plays the effect and runs Blast, which works out direction, distance,
 * force and damage for one collider at a time. Those values sit in members that Affect, the entity
 * rule and the push methods read, so they hold only for the collider in hand. Affect picks one
 * rule by what it finds on the collider's object.
 */
#include "game/weapons/Explosion.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/ExplodableTypes.h"
#include "game/weapons/ExplosionSFX.h"

#include <algorithm>

static const bool explosionType = ComponentTypes::Register<Explosion>("Explosion");

// An empty name stands for no layers. As the blocker mask that switches shielding off, since
// Shielded then makes no line test.
static std::uint32_t MaskOf(const std::string& name)
{
    return name.empty() ? 0u : LayerTable::Project().NamedMask(name);
}

void Explosion::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AffectedLayerMask", AffectedLayerMask);
    visitor.Field("ExplosionBlockerLayerMask", ExplosionBlockerLayerMask);
    visitor.Field("ExplosionFxPrefab", ExplosionFxPrefab);
    visitor.Field("ExplosionRange", ExplosionRange);
    visitor.Field("MaxDamage", MaxDamage);
    visitor.Field("DamageType", DamageType);
    visitor.Field("ChangeHumanOnRagdoll", ChangeHumanOnRagdoll);
    visitor.Field("MaxForce", MaxForce);
    visitor.Field("ForceMultipliers", ForceMultipliers);
}

void Explosion::SetOff(GameObject& prefab, const Vector3& at, HitEntity* initiator,
                       const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    PoolManager& pools = PoolManager::Instance();
    GameObject& copy = pools.GetFromPool(prefab, at, Quaternion::Identity);
    // A copy without the component would have nobody to return it, so it goes back to the pool
    // here.
    if (Explosion* blast = copy.GetComponent<Explosion>())
        blast->Init(initiator, ignoredGameObjects);
    else
    {
        Log::Error("Explosion: template '", prefab.GetName(), "' has no Explosion; nothing goes off");
        pools.ReturnToPool(&copy);
    }
}

void Explosion::Init(HitEntity* initiator, const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    const PlayerManager* manager = PlayerManager::Instance();
    const Player* player = manager ? manager->Player() : nullptr;
    // Any missing link, be it the manager, the player or his Transformer, lets the blast go ahead.
    const Transformer* transformer = player ? player->GetGameObject().GetComponent<Transformer>() : nullptr;
    if (transformer && transformer->transformating)
    {
        // The return at the end of the full Init is not reached on this path, so the copy is given
        // back here.
        PoolManager::Instance().ReturnToPool(&GetGameObject());
        return;
    }
    Init(initiator, MaxDamage, ExplosionRange, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    MaxForce = explosionForce;
    Init(initiator, maxDamage, explosionRange, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    explosionInitiator = initiator;
    currentMaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    MaxDamage = maxDamage;
    centre = GetTransform().GetPosition();
    // The service may be missing; the blast then goes on without sound or flash.
    if (ExplosionSFX* sfx = ExplosionSFX::Instance(GetGameObject()))
        sfx->Emit(centre, ExplosionFxPrefab.Get());
    Blast(ignoredGameObjects);
    // The instance outlives the blast in its pool, so it must not keep a pointer to an entity that
    // may be destroyed before the next use.
    explosionInitiator = nullptr;
    PoolManager::Instance().ReturnToPool(&GetGameObject());
}

void Explosion::Blast(const std::vector<Ref<GameObject>>& ignoredGameObjects)
{
    explodedEntities.reserve(100);
    blockerMask = MaskOf(ExplosionBlockerLayerMask);
    // An object is skipped when it is on the list itself or sits anywhere below a listed one. List
    // entries whose object is gone match nothing.
    const auto ignored = [&ignoredGameObjects](const GameObject& object) {
        for (const Ref<GameObject>& skip : ignoredGameObjects)
            if (skip.Get() &&
                (skip.Get() == &object || object.GetTransform().IsChildOf(skip->GetTransform())))
                return true;
        return false;
    };
    for (Collider* collider : Physics::OverlapSphere(centre, ExplosionRange, MaskOf(AffectedLayerMask)))
    {
        if (ignored(collider->GetGameObject()))
            continue;
        // With the centre inside the bounds this is the centre itself: the distance is 0, and the
        // target takes full damage.
        currentTargetPos = collider->ClosestPointOnBounds(centre);
        currentDirection = currentTargetPos - centre;
        currentDistance = currentDirection.Magnitude();
        // The guard avoids dividing by zero; a zero direction then leaves no push away from the
        // centre.
        currentDirection = currentDistance > 0 ? currentDirection / currentDistance : Vector3::Zero;
        // Unclamped: the overlap reaches only what touches the sphere, so k stays within 0..1.
        const float k = 1.0f - currentDistance / ExplosionRange;
        // With a range of 10, a target 5 m away has k = 0.5, so a force of 1000 becomes 500 and a
        // damage of 100 becomes 50.
        currentForce = MaxForce * k;
        currentDamage = currentMaxDamage * k;
        // The stored line test belongs to the previous collider and must be forgotten before this
        // one is judged.
        shielded = -1;
        Affect(*collider);
    }
    // Without this the same instance, taken from the pool again, would pass over the entities it
    // hit last time.
    explodedEntities.clear();
}

// The checks run from the most specific to the least, and the first match ends the search. An
// object that matches none of them is left alone, even when it has a Rigidbody.
void Explosion::Affect(Collider& collider)
{
    GameObject& object = collider.GetGameObject();
    if (PseudoDynamicObject* scenery = object.GetComponent<PseudoDynamicObject>())
    {
        if (!Shielded())
            scenery->ReplaceOnDynamic(currentDirection * currentForce * ForceMultipliers.PDO, Vector3::Zero);
        return;
    }
    if (BodyPartDamageReciever* part = object.GetComponent<BodyPartDamageReciever>())
    {
        // A limb passes the blast to the body that owns it, without the limb's own multiplier.
        if (HitEntity* owner = part->RerouteEntity.Get())
            EntityRule(*owner, *owner);
        return;
    }
    if (HitEntity* entity = object.GetComponent<HitEntity>())
    {
        EntityRule(*entity, *entity);
        return;
    }
    if (object.GetComponent<RagdollMark>())
    {
        if (RagdollWakeUper* wakeUper = object.GetComponentInChildren<RagdollWakeUper>(true))
            wakeUper->SetRagdollWakeUpStatus(false);
        SimplePush(object.GetComponent<Rigidbody>(), ForceMultipliers.ragdoll);
    }
}

void Explosion::EntityRule(HitEntity& entity, Component& found)
{
    if (!entity.IsActiveAndEnabled())
        return;
    // An entity may own several colliders; the first one that gets through decides its damage, and
    // later ones are dropped here.
    if (std::find(explodedEntities.begin(), explodedEntities.end(), &entity) != explodedEntities.end())
        return;
    // A shielded collider does not put the entity on the list, so another of its colliders with a
    // clear line can still deliver the hit.
    if (Shielded())
        return;
    // The hero is hurt only by blasts someone else set off.
    if (dynamic_cast<Player*>(&entity) && (!explosionInitiator || dynamic_cast<Player*>(explosionInitiator)))
        return;
    // The hit comes before the throw, so the IsDead checks below already see its result: a human
    // killed by this blast is not thrown from here.
    entity.OnHit(DamageType, explosionInitiator, currentDamage, currentTargetPos, currentDirection, 0.0f);
    explodedEntities.push_back(&entity);
    if (!ChangeHumanOnRagdoll)
        return;
    // The upward part is added after scaling, so it is 1 whatever the force, and it remains when
    // the direction is zero.
    const Vector3 throwForce = currentDirection * currentForce * ForceMultipliers.human + Vector3::Up;
    if (Human* human = dynamic_cast<Human*>(&entity))
    {
        if (!human->IsDead() && !human->RDExpInvul())
            human->ReplaceOnRagdoll(true, throwForce, false);
    }
    else if (HumanoidStatusNPC* npc = dynamic_cast<HumanoidStatusNPC*>(&found))
    {
        if (!npc->IsDead() && npc->Ragdollable)
            npc->ReplaceOnRagdoll(true, throwForce);
    }
    else if (dynamic_cast<RagdollStatus*>(&found))
        SimplePush(found.GetGameObject().GetComponent<Rigidbody>(), ForceMultipliers.ragdoll);
    else if (dynamic_cast<VehicleStatus*>(&found))
        VehiclePush(found);
}

// Pushes the root vehicle's body rather than the part that was hit. Without a root vehicle the
// body stays null and RigidbodyPush does nothing.
void Explosion::VehiclePush(Component& status)
{
    DrivableVehicle* vehicle = static_cast<VehicleStatus&>(status).GetRootVehicle();
    Rigidbody* body = vehicle ? vehicle->GetGameObject().GetComponent<Rigidbody>() : nullptr;
    const float m =
        dynamic_cast<DrivableTank*>(vehicle) ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
    // A random lift between 0.3 and 1.0 is added to the direction before scaling, so the force is
    // longer than a plain push.
    const float r = random->Range(0.3f, 1.0f);
    // The sign turns the torque round for a blast from above; a level direction counts as upward.
    // For direction (0, 0, 1) the cross product is (-1, 0, 0), and s = -1 makes the torque point
    // along +x.
    const float s = currentDirection.y >= 0 ? -1.0f : 1.0f;
    const Vector3 force = (currentDirection + Vector3(0, r, 0)) * currentForce * m;
    const float mass = body ? body->GetMass() : 0.0f;
    const Vector3 torque = Vector3::Cross(currentDirection, Vector3::Up) * s * currentForce * m * mass;
    RigidbodyPush(body, force, torque);
}

void Explosion::SimplePush(Rigidbody* body, float multiplier)
{
    RigidbodyPush(body, currentDirection * currentForce * multiplier, Vector3::Zero);
}

void Explosion::RigidbodyPush(Rigidbody* body, const Vector3& force, const Vector3& torque)
{
    // The line test stands last, so it is not made for a missing or too light body. A mass of
    // exactly 4.5 passes.
    if (!body || body->GetMass() < MinMassToBeExploded || Shielded())
        return;
    body->AddForce(force, ForceMode::Impulse);
    if (torque != Vector3::Zero)
        body->AddTorque(torque, ForceMode::Impulse);
}

bool Explosion::Shielded()
{
    // The test runs at most once for a collider: the entity rule and the push that follows share
    // the answer kept here.
    if (shielded < 0)
        shielded = blockerMask && Physics::Linecast(centre, currentTargetPos, blockerMask, false) ? 1 : 0;
    return shielded == 1;
}
