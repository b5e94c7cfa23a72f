#pragma once

#include "engine/math/Vector2.h"
#include "game/camera/CameraMode.h"
#include "game/controls/PositionFilter.h"

// The base of the cameras that follow a target from behind, on foot and in the vehicle family: the
// followed point springing after the filtered target, the view's angles and their turn by the stick,
// the hold behind the target after activation, and the look point the collision pulls toward the head.
class FollowCameraMode : public CameraMode
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void Init() override;
    void OnActivate() override;
    void Reset() override;

    Vector3 GetFollowedPoint() const { return targetPos; }
    float GetLookPointFactor() const { return currCollisionTargetDist; }

protected:
    // The configuration component the mode reads, on the same object.
    virtual Config* BindConfig() = 0;

    // The Reset input holds the view behind for a moment.
    void ApplyResetInput();
    void UpdateFOV();
    // Counts the stick's input toward rotationInput and its timeout; true when there was some.
    bool TakeRotationInput(const Vector2& input);
    // The view's angles read back from the camera (turns made since carry over), turned by the input
    // (a step, not a rate) and kept within the pitch limits.
    void TurnView(const Vector2& input);
    // The azimuth (radians) of the target's forward.
    float TargetHeading() const;
    // While the activation's hold lasts: the view straight behind the target at the elevation.
    void HoldBehind(float elevation);
    // The collision's look-point factor and allowed distance for a view at this distance.
    void Collide(float distance);
    void SmoothLookPointFactor();
    // The drag of the followed point by the filtered target, resting inside the dead zone.
    void DragFollowedPoint();
    // The look point: the offset followed point pulled toward the head as the factor falls.
    void UpdateDistance();
    // The camera at the working distance behind the look point, along its forward.
    void Place();

    bool LerpFromLastPos = true;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f; // azimuth, radians
    float rotY = 0.0f; // elevation, radians; negative looks down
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
};
