#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Collider;
class HitEntity;
class MeleeWeapon;

// The volume of one swing: opened for the damage window of its animation, it hurts each non-friendly
// entity that enters it once per opening, through its weapon's damage event.
class MeleeDamageTrigger : public Component
{
public:
    bool DebugLog = false;
    Ref<Collider> DamageTrigger; // the collider of the same object when not set
    float Damage = 0;            // the weapon's, shown here; the holder deals the weapon's own

    void Reflect(FieldVisitor& visitor) override;

    void Init(MeleeWeapon& weapon);
    // Opening clears the swing's victims, so each opening may hurt each of them once.
    void SetAttackStatus(bool status);
    int HitCount() const { return static_cast<int>(hitedObjectsList.size()); }

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    Collider* FindCollider();

    Ref<HitEntity> owner;
    Ref<MeleeWeapon> parentWeapon;
    std::vector<Ref<HitEntity>> hitedObjectsList;
};
