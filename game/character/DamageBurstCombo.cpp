/*
 * Raises a weapon's damage with the combo's stacks and puts it back when they clear. The weapon
 * and its own damage are taken once, at the start, and each change is worked out from that base,
 * so stacks never compound.
 */
#include "game/character/DamageBurstCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/SpecialWeaponComboController.h"
#include "game/weapons/MeleeWeapon.h"

static const bool damageBurstComboType = ComponentTypes::Register<DamageBurstCombo>("DamageBurstCombo");

void DamageBurstCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("DamagePercentPerStack", DamagePercentPerStack);
}

void DamageBurstCombo::OnStart()
{
    BaseComboEffect::OnStart();
    // As the controller finds it, whichever of the two starts first.
    const SpecialWeaponComboController* controller = GetComponent<SpecialWeaponComboController>();
    Weapon* linked = controller ? controller->LinkedWeapon.Get() : nullptr;
    // With neither a linked weapon nor one on this object the reference stays empty, and
    // SetWeaponDamage then does nothing.
    weapon = linked ? linked : GetComponent<Weapon>();
    if (Weapon* held = weapon.Get())
        baseDamage = held->Damage;
}

void DamageBurstCombo::SetWeaponDamage(float damage)
{
    Weapon* held = weapon.Get();
    if (!held)
        return;
    if (auto* melee = dynamic_cast<MeleeWeapon*>(held))
        melee->SetDamage(damage);
    else
        held->Damage = damage;
}

void DamageBurstCombo::AddStackEffect()
{
    // For a base of 50, 10 percent a stack and 3 stacks: 50 + 10 * (50 * 3) / 100 = 65.
    SetWeaponDamage(baseDamage +
                    DamagePercentPerStack * (baseDamage * static_cast<float>(currStacks)) / 100.0f);
}

void DamageBurstCombo::ClearStacksEffects()
{
    SetWeaponDamage(baseDamage);
}
