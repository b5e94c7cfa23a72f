#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/weapons/Weapon.h"

class HitEntity;

// The weapon owner of a body: which weapon is in hand and the attack asked for this step.
class WeaponController : public Component
{
public:
    enum class AttackKind
    {
        None,
        Plain,
        AtTarget,
        AlongDirection,
    };

    // The request the last Attack recorded.
    struct AttackParameters
    {
        AttackKind Kind = AttackKind::None;
        Ref<HitEntity> Target;
        Vector3 Direction;
    };

    Ref<Weapon> CurrentWeapon; // none before a weapon is taken up

    void Reflect(FieldVisitor& visitor) override;

    // Aiming and holding change nothing here; the body's animation shows them.
    void Aim() {}
    void Hold() {}
    void Attack();
    void Attack(HitEntity* victim);
    void Attack(const Vector3& direction);
    const AttackParameters& LastAttack() const { return attack; }

private:
    AttackParameters attack;
};
