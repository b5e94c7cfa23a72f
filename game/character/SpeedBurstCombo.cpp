/*
 * Raises the hero's movement speeds with the number of stacks. OnStart keeps the speeds it finds,
 * and both adding a stack and clearing them multiply those kept values, so stacks do not compound
 * and a factor of 1 brings back the starting speeds.
 */
#include "game/character/SpeedBurstCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"

static const bool speedBurstComboType = ComponentTypes::Register<SpeedBurstCombo>("SpeedBurstCombo");

void SpeedBurstCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("SpeedPercentPerStack", SpeedPercentPerStack);
}

void SpeedBurstCombo::OnStart()
{
    BaseComboEffect::OnStart();
    const Player* hero = FindPlayer();
    driver = hero ? hero->GetComponent<AnimationController>() : nullptr;
    if (const AnimationController* body = driver.Get())
    {
        baseSpeedMults = body->SpeedMults();
        baseAirSpeed = body->AirSpeed();
        baseClimbingSpeed = body->ClimbingSpeed;
    }
}

void SpeedBurstCombo::Apply(float factor)
{
    AnimationController* body = driver.Get();
    if (!body)
        return;
    body->SetSpeedMults(baseSpeedMults * factor);
    body->SetAirSpeed(baseAirSpeed * factor);
    body->ClimbingSpeed = baseClimbingSpeed * factor;
}

void SpeedBurstCombo::AddStackEffect()
{
    // At 10 percent a stack, three stacks give 1 + 10 * 3 / 100 = 1.3 times the kept speeds.
    Apply(1.0f + SpeedPercentPerStack * static_cast<float>(currStacks) / 100.0f);
}

void SpeedBurstCombo::ClearStacksEffects()
{
    Apply(1.0f);
}
