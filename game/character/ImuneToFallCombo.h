#pragma once

#include "engine/core/Ref.h"
#include "game/character/BaseComboEffect.h"

// Knock-down immunity while it runs: each stack takes a hold on the player's collision and/or
// explosion immunity, and the clear gives back exactly the holds it took, so others' holds (the
// flight's) and one he had before stay.
class ImuneToFallCombo : public ComboManager::BaseComboEffect
{
public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Ref<Player> player;
    int collisionHolds = 0;
    int explosionHolds = 0;
};
