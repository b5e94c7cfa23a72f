/*
 * Turns hits and collisions on one body part of a ragdoll into damage for the whole ragdoll. The
 * part keeps no tally of that damage here: OnHit and OnCollisionEnter both pass it to the shared
 * RagdollStatus. OnCreate prepares the layer numbers and the rigidbody that these handlers use,
 * and DeInit cuts the link to the status, after which both handlers return at once.
 */
#include "game/population/RagdollDamageReciever.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"

#include <cmath>

static const bool ragdollDamageRecieverType =
    ComponentTypes::Register<RagdollDamageReciever>("RagdollDamageReciever");

// Shared by all body parts; -1 means not looked up yet, so later parts reuse the numbers the first
// one found.
int RagdollDamageReciever::terrainLayerNumber = -1;
int RagdollDamageReciever::complexStaticObjectLayerNumber = -1;
int RagdollDamageReciever::staticObjectLayerNumber = -1;
int RagdollDamageReciever::characterLayerNumber = -1;

void RagdollDamageReciever::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("RdStatus", RdStatus);
    visitor.Field("rootParent", rootParent);
    visitor.Field("DamageMultiplier", DamageMultiplier);
}

void RagdollDamageReciever::OnCreate()
{
    HitEntity::OnCreate();
    const LayerTable& layers = LayerTable::Project();
    auto resolve = [&layers](int& number, const char* name) {
        if (number == -1)
            number = layers.NameToLayer(name);
    };
    resolve(terrainLayerNumber, "Terrain");
    resolve(complexStaticObjectLayerNumber, "ComplexStaticObject");
    resolve(staticObjectLayerNumber, "SimpleStaticObject");
    resolve(characterLayerNumber, "Character");
    // Kept for the hit and speed code, which copes with a part that has no rigidbody.
    rigidBody = GetComponent<Rigidbody>();
    Health->Setup();
    Dead = false;
}

void RagdollDamageReciever::DeInit()
{
    // The sensor goes back only if a pool manager is registered, so this also works when there is
    // none; the reference is dropped either way.
    if (GameObject* sensor = RecieverSensor.Get())
        if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
            pools->ReturnToPool(sensor);
    RecieverSensor = nullptr;
    RdStatus = nullptr;
}

Rigidbody* RagdollDamageReciever::BodyPartRigidbody() const
{
    return rigidBody.Get();
}

float RagdollDamageReciever::Magnitude() const
{
    const Rigidbody* body = rigidBody.Get();
    return body ? body->GetVelocity().Magnitude() : 0.0f;
}

// Damage and push are scaled differently: the status receives damage times DamageMultiplier, while
// the push uses the unmultiplied damage, capped at MaxVelocityCounter and divided by
// AppliedForceReducer. A heavy hit therefore cannot push harder than the cap allows.
void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                  const Vector3& hitPos, const Vector3& hitVector, float defenceReduction)
{
    RagdollStatus* status = RdStatus.Get();
    if (!status)
        return;
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    if (Rigidbody* body = rigidBody.Get())
        status->ApplyForce(*body, hitVector.Normalized() *
                                      (Mathf::Min(damage, MaxVelocityCounter) / AppliedForceReducer));
    SpecifficEffect(hitPos);
}

// The filters run before any damage: no status or contacts, the ragdoll's own parts, ground under
// a body that is not lying, and impacts that are too weak.
void RagdollDamageReciever::OnCollisionEnter(const Collision& collision)
{
    RagdollStatus* status = RdStatus.Get();
    const GameObject* other = collision.GetGameObject();
    if (!status || !other || collision.contacts.empty())
        return;
    // Parts under the same root keep touching each other as the body folds, and that must not hurt
    // it. Without a rootParent this filter is skipped.
    if (const GameObject* root = rootParent.Get();
        root && other->GetTransform().IsChildOf(root->GetTransform()))
        return;
    const int layer = other->GetLayer();
    if (layer == terrainLayerNumber || layer == staticObjectLayerNumber ||
        layer == complexStaticObjectLayerNumber)
    {
        // The ground hurts only a body lying in it, never one getting up or standing.
        const RagdollWakeUper* wakeUper = status->WakeUper();
        if (!wakeUper || wakeUper->CurrentState != RagdollWakeUper::RagdollState::Ragdolled)
            return;
    }
    const ContactPoint& first = collision.contacts.front();
    // Approaching and separating contacts hurt alike: the impact's sign only tells which.
    const float impact = std::abs(Vector3::Dot(collision.relativeVelocity, first.normal));
    // A ragdoll of the player's faction takes no collision damage from characters, however hard
    // the impact.
    if (impact < OnCollisionKnockingTreshold ||
        (status->Faction == ::Faction::Player && layer == characterLayerNumber))
        return;
    // The impact speed itself serves as the damage, with no owner to blame. It goes straight to
    // the status, bypassing this part's OnHit, so neither DamageMultiplier nor the extra push
    // applies.
    status->OnHit(DamageType::Collision, nullptr, impact, first.point, first.normal.Normalized(), 0.0f);
}
