#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/RangedWeapon.h"

// A rotary gun: the barrel spins up while the trigger is held before the first shot, and spins down
// once the shooting stops.
class MinigunRangedWeapon : public RangedWeapon
{
public:
    void Reflect(FieldVisitor& visitor) override;
    ::RangedAttackState GetRangedAttackState() override;
    void DeInit() override;
    float CurrentRotateSpeed() const { return currentRotateSpeed; }

    Ref<GameObject> RotatedObject;  // the barrel
    Ref<Transform> RotationAxisY;   // its up axis is the spin axis; unset, the gun never spins
    float RotateToShooting = 10.0f; // degrees per step at which it fires
    float CrankingCounter = 1.0f;   // spin gained per second of queries, and lost per second of rest

protected:
    void OnFixedUpdate() override;

private:
    float currentRotateSpeed = 0.0f; // degrees per physics step
};
