#pragma once

#include "engine/core/Ref.h"
#include "game/character/BaseComboEffect.h"
#include "game/character/Defence.h"

// More defence for the player: DefencePerStack a stack over his defence at the start.
class DefenceBurstCombo : public ComboManager::BaseComboEffect
{
public:
    ::Defence DefencePerStack;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Ref<Player> player;
    ::Defence baseDefence;
};
