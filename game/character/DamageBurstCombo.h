#pragma once

#include "engine/core/Ref.h"
#include "game/character/BaseComboEffect.h"

class Weapon;

// More damage for the combo's weapon: DamagePercentPerStack of its own damage a stack.
class DamageBurstCombo : public ComboManager::BaseComboEffect
{
public:
    float DamagePercentPerStack = 10.0f;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void SetWeaponDamage(float damage);

    Ref<Weapon> weapon;
    float baseDamage = 0.0f;
};
