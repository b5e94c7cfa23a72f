#pragma once

#include "engine/core/Ref.h"
#include "game/character/BaseComboEffect.h"

// Healing at once: PerKillHPRegen of the player's maximum health per combo step, at most
// MaxAdditionalHPRegen of it, never past the maximum.
class HPRegenCombo : public ComboManager::BaseComboEffect
{
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;

    void Reflect(FieldVisitor& visitor) override;

    using BaseComboEffect::StartEffect;
    using BaseComboEffect::StopEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override;
    void StopEffect(const ComboManager::ComboInfo&) override {}

protected:
    void OnStart() override;

private:
    Ref<Player> player;
};
