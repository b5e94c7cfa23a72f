#pragma once

#include "game/camera/FollowCameraMode.h"

// The camera of ordinary play: behind and above the hero, orbiting with the rotation input, swinging
// round when he runs sideways, settling to the default pitch while he moves, returning behind him
// after a pause in rotation, keeping the followed point still inside a dead zone, pulling in when
// something is in the way and, while aiming, turning toward the auto-aim target for a moment.
class ThirdPersonCameraMode : public FollowCameraMode
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Type GetType() const override { return Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    float GetTargetVelocity() const { return targetVelocity; }
    bool HasRotated() const { return hasRotated; }

protected:
    Config* BindConfig() override;

private:
    void RotateCamera(Vector2 input);
    void UpdateFollow();
    void UpdateDir();
    void UpdateAutoReset(Vector3& dir);
    void UpdateYRotation();
    void UpdateAutoAim();
    void UpdateCollision();

    float AutoResetTimeout = 1.0f; // s without rotation input before the return behind
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool hasRotated = false;
    float targetVelocity = 0.0f;
    float AutoAimSensitivity = 1.0f; // per second
    float AutoAimDuration = 0.2f;    // s
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;
};
