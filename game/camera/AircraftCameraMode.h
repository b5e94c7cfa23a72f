#pragma once

#include "engine/core/Ref.h"
#include "game/camera/FlyCameraMode.h"

// The camera of piloted aircraft (and of the shark when its scene asks): no orbit. Each physics step
// it stands at the craft's own camera anchor, turned as the craft is, only its height smoothed; the
// family's followed point, collision and speed measure keep the collision and the marker working.
class AircraftCameraMode : public FlyCameraMode
{
public:
    Type GetType() const override { return Type::Aircraft; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    Transform* GetAnchor() const { return localCameraTransform.Get(); }

protected:
    Config* BindConfig() override;
    void UpdateDir() override;

private:
    void FindLocalCameraTransform();

    Ref<Transform> localCameraTransform;
    bool missingAnchorLogged = false; // once per activation
};
