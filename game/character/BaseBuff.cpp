/*
 * Runs a buff from start to end: starting adds a stack and plans the end, the fixed update stops
 * it when game time gets there, and stopping clears stacks and timer together.
 */
#include "game/character/BaseBuff.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/weapons/BaseFX.h"

static const bool baseBuffType = ComponentTypes::Register<BaseBuff>("BaseBuff");

void BaseBuff::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("MaxStacks", MaxStacks);
    visitor.Field("EffectDuration", EffectDuration);
    visitor.Field("StackableDuration", StackableDuration);
    visitor.Field("VFX", VFX);
}

void BaseBuff::OnStart()
{
    if (BaseFX* fx = VFX.Get())
    {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::StartEffect()
{
    // At full stacks a new start adds none but still moves the planned end.
    if (currStacks < MaxStacks)
    {
        ++currStacks;
        AddStackEffect();
    }
    effectIsActive = true;
    const float now = Time::CurrentTime();
    if (timeToStop == 0.0f)
        timeToStop = now;
    // With a duration of 5 s, a start at 10 plans 15. Started again at 12, a stackable buff ends
    // at 20 and any other at 17.
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
    if (BaseFX* fx = VFX.Get())
        fx->StartEffect();
}

void BaseBuff::StopEffect()
{
    currStacks = 0;
    ClearStacksEffects();
    timeToStop = 0.0f;
    effectIsActive = false;
    if (BaseFX* fx = VFX.Get())
        fx->StopEffect();
}

void BaseBuff::OnFixedUpdate()
{
    if (effectIsActive && EffectDuration != 0.0f && timeToStop != 0.0f && Time::CurrentTime() >= timeToStop)
        StopEffect();
}
