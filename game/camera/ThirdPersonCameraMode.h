#pragma once

#include "engine/math/Vector2.h"
#include "game/camera/CameraMode.h"
#include "game/controls/PositionFilter.h"

// The camera of ordinary play: behind and above the hero, orbiting with the rotation input, swinging
// round when he runs sideways, settling to the default pitch while he moves, returning behind him
// after a pause in rotation, keeping the followed point still inside a dead zone, pulling in when
// something is in the way and, while aiming, turning toward the auto-aim target for a moment.
class ThirdPersonCameraMode : public CameraMode
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Type GetType() const override { return Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    Vector3 GetFollowedPoint() const { return targetPos; }
    float GetTargetVelocity() const { return targetVelocity; }
    float GetLookPointFactor() const { return currCollisionTargetDist; }
    bool HasRotated() const { return hasRotated; }

protected:
    // The configuration component this class reads, on the same object.
    virtual Config* BindConfig();

private:
    void RotateCamera(Vector2 input);
    void UpdateFollow();
    void UpdateDistance();
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset(Vector3& dir);
    void UpdateYRotation();
    void UpdateAutoAim();
    void UpdateCollision();

    float AutoResetTimeout = 1.0f; // s without rotation input before the return behind
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f; // azimuth, radians
    float rotY = 0.0f; // elevation, radians; negative looks down
    float targetVelocity = 0.0f;
    float collisionDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    Vector3 targetPos;
    Vector3 lastTargetPos;
    Vector3 springVelocity;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    PositionFilter targetFilter{10, 1.0f};
    float AutoAimSensitivity = 1.0f; // per second
    float AutoAimDuration = 0.2f;    // s
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;
};
