#pragma once

#include "engine/core/Component.h"

// A timed visual effect: started, it plans its own stop EffectDuration seconds of game time later (0: it
// runs until stopped); a stackable one started again runs one more duration past its planned end.
class BaseFX : public Component
{
public:
    bool DebugLog = false;
    float EffectDuration = 5.0f; // s; the buffs that show it copy theirs in
    bool StackableDuration = false;

    void Reflect(FieldVisitor& visitor) override;

    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}
    bool IsActive() const { return effectIsActive; }
    float TimeToStop() const { return timeToStop; }
    void CheckAutoStop();

protected:
    void OnFixedUpdate() override;
    // The timer rule alone, for kinds that show themselves around it.
    void StartTimer();
    void StopTimer();

private:
    bool effectIsActive = false;
    float timeToStop = 0.0f; // game time; 0: no stop planned
};
