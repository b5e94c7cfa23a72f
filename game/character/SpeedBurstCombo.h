#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/character/BaseComboEffect.h"

class AnimationController;

// Faster on foot, in the air and on walls: SpeedPercentPerStack of each speed a stack.
class SpeedBurstCombo : public ComboManager::BaseComboEffect
{
public:
    float SpeedPercentPerStack = 10.0f;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void Apply(float factor);

    Ref<AnimationController> driver;
    Vector2 baseSpeedMults;
    float baseAirSpeed = 0.0f;
    float baseClimbingSpeed = 0.0f;
};
