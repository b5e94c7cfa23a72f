/*
 * Holds what weapons share: reflected fields, defaults filled in at start, the owner, the cooldown
 * test and sounds. Init takes the owner from the weapon's place in the hierarchy, so the weapon
 * must be parented to its holder first. The cooldown runs on game time from lastAttackTime, which
 * is only read here.
 */
#include "game/weapons/Weapon.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/character/HitEntity.h"
#include "game/core/PointSoundManager.h"
#include "game/population/BodyPartDamageReciever.h"

// The reach of a firearm when the scene has no game camera to take the far clip from.
constexpr float FallbackAttackDistance = 1000.0f;

void Weapon::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("Archetype", Archetype);
    visitor.Field("Type", Type);
    visitor.Field("AmmoType", AmmoType);
    visitor.Field("WeaponNameInList", WeaponNameInList);
    visitor.Field("Name", Name);
    visitor.Field("AttackDistance", AttackDistance);
    visitor.Field("Damage", Damage);
    visitor.Field("WeaponDamageType", WeaponDamageType);
    visitor.Field("DefenceIgnorence", DefenceIgnorence);
    visitor.Field("AttackDelay", AttackDelay);
    visitor.Field("SoundAttack", SoundAttack);
    visitor.Field("SoundHit", SoundHit);
    visitor.Field("image", image);
    visitor.Field("WeaponObjects", WeaponObjects);
    visitor.Field("AimOffset", AimOffset);
}

HitEntity* Weapon::WeaponOwner() const
{
    return weaponOwner.Get();
}

void Weapon::SetWeaponOwner(HitEntity* owner)
{
    weaponOwner = owner;
}

void Weapon::OnStart()
{
    // The negated comparison also catches NaN, which a test for 0 or less would let through; the
    // same holds for the two below.
    if (!(AttackDistance > 0))
    {
        if (Archetype == WeaponArchetype::Melee)
            AttackDistance = 1.0f;
        else if (CameraManager* cameras =
                     FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
                 cameras && cameras->GetCamera())
            AttackDistance = cameras->GetCamera()->GetFarClipPlane();
        else
        {
            Log::Error("Weapon '", GetGameObject().GetName(),
                       "': no game camera to take the reach from, using ", FallbackAttackDistance, " m");
            AttackDistance = FallbackAttackDistance;
        }
    }
    if (!(Damage > 0))
        Damage = 1.0f;
    if (!(AttackDelay > 0))
        AttackDelay = 1.0f;
}

HitEntity* Weapon::HolderOf(const Component& part)
{
    HitEntity* holder = part.GetComponentInParent<HitEntity>();
    // With no entity above, the cast of null gives null and null is returned. A limb answers with
    // its RerouteEntity, even when that is unset.
    if (auto* limb = dynamic_cast<BodyPartDamageReciever*>(holder))
        return limb->RerouteEntity.Get();
    return holder;
}

void Weapon::Init()
{
    // Replaces an owner given earlier through SetWeaponOwner.
    weaponOwner = HolderOf(*this);
}

bool Weapon::IsOnCooldown() const
{
    // With a last attack at 10.0 and a delay of 0.5, 10.4 is still on cooldown and 10.5 is not.
    // The initial minus infinity makes the difference infinite, so a new weapon passes.
    return Time::CurrentTime() - lastAttackTime < AttackDelay;
}

void Weapon::PlaySound(AudioSource* source, const std::string& clip)
{
    if (!source || clip.empty())
        return;
    // A clip that can't be loaded is skipped without a log.
    if (auto loaded = AudioSystem::Of(*source).GetClip(clip))
        source->PlayOneShot(loaded);
}

void Weapon::PlayHitSound(const Vector3& hitPosition) const
{
    if (SoundHit.empty())
        return;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->Play3DSoundOnPoint(hitPosition, AudioSystem::Of(*this).GetClip(SoundHit));
}
