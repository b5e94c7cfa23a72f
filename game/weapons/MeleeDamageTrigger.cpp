/*
 * Turns the overlaps of a swing's collider into damage events of its weapon. Init must come first,
 * since it stores the holder and the weapon, and without a weapon each contact is ignored.
 * SetAttackStatus then opens and closes the collider, and the list of entities already hit lasts
 * from one opening to the next.
 */
#include "game/weapons/MeleeDamageTrigger.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/core/GameManager.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/weapons/MeleeWeapon.h"

#include <algorithm>

static const bool meleeDamageTriggerType = ComponentTypes::Register<MeleeDamageTrigger>("MeleeDamageTrigger");

void MeleeDamageTrigger::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("DamageTrigger", DamageTrigger);
    visitor.Field("Damage", Damage);
}

Collider* MeleeDamageTrigger::FindCollider()
{
    if (!DamageTrigger.Get())
        DamageTrigger = GetGameObject().GetComponent<Collider>();
    return DamageTrigger.Get();
}

void MeleeDamageTrigger::Init(MeleeWeapon& weapon)
{
    FindCollider();
    owner = Weapon::HolderOf(*this);
    parentWeapon = &weapon;
}

void MeleeDamageTrigger::SetAttackStatus(bool status)
{
    if (Collider* collider = FindCollider())
        collider->SetEnabled(status);
    // Closing leaves the list alone, so HitCount still tells what the last swing hit.
    if (status)
        hitedObjectsList.clear();
}

// Finds the entity behind a collider: a body part or ragdoll limb answers for its owner, even when
// that link is empty, and only then is the object itself tried.
static HitEntity* VictimOf(Collider& other)
{
    GameObject& object = other.GetGameObject();
    if (auto* part = object.GetComponent<BodyPartDamageReciever>())
        return part->RerouteEntity.Get();
    if (auto* limb = object.GetComponent<RagdollDamageReciever>())
        return limb->RdStatus.Get();
    return object.GetComponent<HitEntity>();
}

void MeleeDamageTrigger::OnTriggerEnter(Collider& other)
{
    HitEntity* victim = VictimOf(other);
    HitEntity* holder = owner.Get();
    MeleeWeapon* weapon = parentWeapon.Get();
    if (!victim || !weapon || victim == holder)
        return;
    // Compared by entity and not by collider, so an arm and a leg of one victim touched in the
    // same swing make one hit.
    if (std::any_of(hitedObjectsList.begin(), hitedObjectsList.end(),
                    [victim](const Ref<HitEntity>& hit) { return hit.Get() == victim; }))
        return;
    if (DebugLog && GameManager::ShowDebugs)
        Log::Info("Boom");
    // A weapon with no holder belongs to nobody, so nobody is its friend.
    const Faction ownFaction = holder ? holder->Faction : Faction::NoneFaction;
    // Friends leave before being recorded, so they do not add to HitCount.
    if (FactionsManager::Instance().GetRelations(ownFaction, victim->Faction) == Relations::Friendly)
        return;
    const Vector3 at = GetTransform().GetPosition();
    // Points from the box to the victim's aim point, at unit length.
    const Vector3 hitVector =
        (victim->GetTransform().GetPosition() + victim->NPCShootVectorOffset() - at).Normalized();
    weapon->InflictDamageEvent.Invoke(*weapon, holder, *victim, at, hitVector, 0.0f);
    weapon->PlayHitSound(at);
    hitedObjectsList.emplace_back(victim);
}
