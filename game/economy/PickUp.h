#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SlowUpdateProc.h"

class GameObject;

// The base of every pickup lying in the world: money, health, ammunition, collection items. The hero
// takes one by walking into it, or by driving into it; each kind gives its own reward.
class PickUp : public Component
{
public:
    static constexpr float SlowUpdatePeriod = 2.0f; // s between two looks at whether its sector is live

    Ref<GameObject> RotateCenter; // the part that spins; none keeps the pickup still

    void Reflect(FieldVisitor& visitor) override;

    // The kind's reward, then the base take: recorded as taken, then back to its pool.
    virtual void TakePickUp();
    // Back to its pool; a pickup no pool lent is destroyed instead.
    void ReturnPickup();

protected:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // The hero's own sensor, or a vehicle that he drives.
    static bool IsTakenBy(const Collider& other);
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, SlowUpdatePeriod};
};
