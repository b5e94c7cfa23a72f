#pragma once

#include "game/camera/CameraMode.h"
#include "game/controls/PositionFilter.h"

// The chase camera of driven ground vehicles. It keeps the on-foot frame (followed point, look point,
// collision, pitch limits) and adds a speed measure of the vehicle, a pull-back that grows with
// speed, and an automatic turn that swings the view into the direction of travel once the vehicle is
// fast enough. The right stick turns it, read straight from the controls.
class VehicleCameraMode : public CameraMode
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Type GetType() const override { return Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    Vector3 GetFollowedPoint() const { return targetPos; }
    Vector3 GetTargetVelocity() const { return targetVelocity; }
    Vector3 GetFilteredVelocity() const { return velocityFilter.GetValue(); }
    float GetRollbackDistance() const { return rollbackDistance; }
    bool IsTurningWithTravel() const { return autoCameraVelocityTurn; }
    float GetAutoTurnSpeed() const { return autoRotSpeed; }

protected:
    // The configuration component this class reads, on the same object.
    virtual Config* BindConfig();
    // The elevation (radians) of the held view and of the automatic turn's goal.
    virtual float GoalElevation() const;
    virtual void UpdateDir();
    virtual void UpdateCollision();

    void ApplyResetInput(); // the Reset input holds the view behind for a moment
    void RotateCamera();
    void UpdateDistance();
    void UpdateFOV();
    void UpdateAutoReset();
    // The held view behind the target, then the automatic turn: the camera turned along (rotX, rotY).
    void Aim();
    // The camera at the working distance from the look point, behind along its forward.
    void Place();
    void UpdateRollback();
    // The drag of the followed point by the filtered position, as on foot.
    void DragFollowedPoint();

    bool LerpFromLastPos = true;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f; // azimuth, radians
    float rotY = 0.0f; // elevation, radians; negative looks down
    Vector3 targetVelocity;
    float collisionDistance = 0.0f;
    float rollbackDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    Vector3 targetPos;
    Vector3 lastTargetPos;
    Vector3 springVelocity;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    PositionFilter targetFilter{10, 1.0f};
    PositionFilter velocityFilter{10, 1.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f; // degrees per second

private:
    void UpdateTargetVelocity();
};
