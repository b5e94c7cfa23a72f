#pragma once

#include "game/camera/FollowCameraMode.h"

// The chase camera of driven ground vehicles. It keeps the on-foot frame (followed point, look point,
// collision, pitch limits) and adds a speed measure of the vehicle, a pull-back that grows with
// speed, and an automatic turn that swings the view into the direction of travel once the vehicle is
// fast enough. The right stick turns it, read straight from the controls.
class VehicleCameraMode : public FollowCameraMode
{
public:
    Type GetType() const override { return Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    Vector3 GetTargetVelocity() const { return targetVelocity; }
    Vector3 GetFilteredVelocity() const { return velocityFilter.GetValue(); }
    float GetRollbackDistance() const { return rollbackDistance; }
    bool IsTurningWithTravel() const { return autoCameraVelocityTurn; }
    float GetAutoTurnSpeed() const { return autoRotSpeed; }

protected:
    Config* BindConfig() override;
    // The elevation (radians) of the held view and of the automatic turn's goal.
    virtual float GoalElevation() const;
    virtual void UpdateDir();
    virtual void UpdateCollision();
    // Whether the view turns in the physics step rather than the frame.
    virtual bool TurnsInStep() const { return false; }

    void RotateCamera();
    void UpdateAutoReset();
    // The held view behind the target, then the automatic turn: the camera turned along (rotX, rotY).
    void Aim();
    void UpdateRollback();

    Vector3 targetVelocity;
    float rollbackDistance = 0.0f;
    PositionFilter velocityFilter{10, 1.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f; // degrees per second

private:
    void UpdateTargetVelocity();
};
