#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Animator;
class BikeController;

// Seats the rider on a bicycle: his skeleton turns toward the bicycle's rider skeleton for a moment,
// is handed to the bicycle's rig, whose animator then plays the mount and the seated ride; his
// inputs are free once he sits.
class BikeAnimatorController : public Component
{
public:
    static constexpr float tweakingTimeout = 0.3f; // seconds his bones turn before the hand-over

    float TimeToSit = 0.5f; // seconds from the mount to the seated state

    void Reflect(FieldVisitor& visitor) override;

    virtual void Init(Animator& bikeAnimator);
    virtual void DeInit();

    bool IsTweaking() const { return isTweaking; }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Routine Mount();

    Ref<Animator> animator;
    bool sit = false;
    bool isTweaking = false;
    float tweakingTimer = 0.0f;
};
