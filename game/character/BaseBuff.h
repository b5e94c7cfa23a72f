#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseFX;

// A timed buff with stacks: each start adds a stack up to MaxStacks and plans the end EffectDuration
// seconds of game time later (0: it runs until stopped); a stackable one started again runs one more
// duration past its planned end. Its visual effect, when set, runs with it.
class BaseBuff : public Component
{
public:
    bool DebugLog = false;
    int MaxStacks = 1;
    float EffectDuration = 5.0f; // s
    bool StackableDuration = false;
    Ref<BaseFX> VFX;

    void Reflect(FieldVisitor& visitor) override;

    bool IsActive() const { return effectIsActive; }
    int Stacks() const { return currStacks; }
    float TimeToStop() const { return timeToStop; }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

public:
    virtual void StartEffect();
    virtual void StopEffect();

protected:
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}

    int currStacks = 0;

private:
    bool effectIsActive = false;
    float timeToStop = 0.0f; // game time; 0: not running
};
