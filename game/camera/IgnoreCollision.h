#pragma once

#include "engine/core/Component.h"
#include "game/camera/CameraMode.h"

#include <vector>

// Marks an object the camera passes through: in every camera mode, or only in the modes listed.
class IgnoreCollision : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // True when the list is empty or holds the current camera mode's type.
    bool IsWorkingForCurrentCamera() const;
    void SetNeededCameraMods(std::vector<CameraMode::Type> types) { NeededCameraMods = std::move(types); }

private:
    std::vector<CameraMode::Type> NeededCameraMods;
};
