#pragma once

#include "engine/core/Ref.h"
#include "game/character/BaseComboEffect.h"

// Extra experience at once: PerKillExpMult of the last victim's experience per combo step, at most
// MaxAdditionalExpMult of it.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect
{
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;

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
