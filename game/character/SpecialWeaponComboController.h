#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/ComboManager.h"
#include "game/weapons/Weapon.h"

#include <string>
#include <vector>

// Turns combos into effects: when its weapon's combo (or, not tied to a weapon, the overall combo)
// reaches a trigger's multiplier it shows the meter and starts that trigger's effects. A finisher stops
// the rest, runs alone and holds further combos off for its duration; then the weapon combo starts over.
class SpecialWeaponComboController : public Component
{
public:
    struct ComboEffectTrigger
    {
        int ComboTriggerMultiplier = 0;
        std::vector<Ref<ComboManager::BaseComboEffect>> ComboEffects;
        void Reflect(FieldVisitor& visitor);
    };

    bool DebugLog = false;
    bool WeaponDependent = true;
    Ref<Weapon> LinkedWeapon; // the weapon on the same object when not set
    std::vector<ComboEffectTrigger> comboEffectTriggers;

    void Reflect(FieldVisitor& visitor) override;

    bool ComboAllowed() const { return comboAllowed; }
    void OnCombo(const ComboManager::ComboInfo& info);
    void StopAllEffects();
    void OnPlayerDie(float time);
    void OnPlayerEnterVehicle(bool entered);
    void DisallowCombo(float cooldown);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool Follows(const ComboManager::ComboInfo& info) const;
    std::string WeaponDisplayName() const;

    bool comboAllowed = true;
    float stopCDTime = 0.0f; // game time the finisher's hold ends; 0: none
};
