/*
 * Runs an effect's on/off state and stop deadline, which each fixed update checks while the effect
 * is active.
 */
#include "game/weapons/BaseFX.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

static const bool baseFXType = ComponentTypes::Register<BaseFX>("BaseFX");

void BaseFX::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("EffectDuration", EffectDuration);
    visitor.Field("StackableDuration", StackableDuration);
}

void BaseFX::StartEffect()
{
    StartTimer();
}

void BaseFX::StopEffect()
{
    StopTimer();
}

void BaseFX::StartTimer()
{
    effectIsActive = true;
    const float now = Time::CurrentTime();
    if (timeToStop == 0.0f)
        timeToStop = now;
    // With a duration of 5, a start at 10 plans 15; a restart at 12 plans 20 if stackable,
    // otherwise 17.
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
}

void BaseFX::StopTimer()
{
    effectIsActive = false;
    timeToStop = 0.0f;
}

void BaseFX::CheckAutoStop()
{
    // A zero duration never expires here. StopEffect is virtual, so a derived kind's own stop runs
    // on expiry too.
    if (EffectDuration != 0.0f && timeToStop != 0.0f && Time::CurrentTime() >= timeToStop)
        StopEffect();
}

void BaseFX::OnFixedUpdate()
{
    if (effectIsActive)
        CheckAutoStop();
}
