#pragma once

#include "game/camera/VehicleCameraMode.h"

// The camera of a target that moves freely in three dimensions: the gliding hero, the hero off the
// rope, craft whose scene data asks for it. The vehicle camera with the pitch of the direction of
// travel in place of a fixed one, the speed measured each frame from the followed point, the
// collision distance taken at once and, in the configuration mode "Aircraft", the view turned in
// the physics step rather than the frame.
class FlyCameraMode : public VehicleCameraMode
{
public:
    Type GetType() const override { return Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;

    // The pitch in degrees, downward positive, on [0, 360), of a view along the velocity; 0 for none.
    static float TravelPitch(const Vector3& velocity);

protected:
    Config* BindConfig() override;
    float GoalElevation() const override;
    void UpdateDir() override;
    void UpdateCollision() override;
    // In the configuration mode "Aircraft".
    bool TurnsInStep() const override;

private:
    void FollowUnsprung(const Transform& target);
};
