#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"

#include <vector>

class Collider;
class DrivableVehicle;
class GameObject;
class IgnoreCollision;

// A vehicle's health, among the vehicle's children. While the player drives, the camera passes through
// the vehicle's colliders so that the chase view never jumps in front of the car's own body.
class VehicleStatus : public HitEntity
{
public:
    bool IsArmored = false;                         // the driver inside cannot be hurt
    std::vector<Ref<Collider>> AdditionalColliders; // further colliders the camera passes through

    void Reflect(FieldVisitor& visitor) override;

    void Initialization(bool setUpHealth) override;
    // The owning vehicle's driver; null when the seat is empty.
    HitEntity* GetVehicleDriver();
    DrivableVehicle* GetRootVehicle();

    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    int CameraIgnoreMarkerCount() const { return static_cast<int>(ignoreCollisionsInstance.size()); }

private:
    void AddIgnoreMarker(GameObject& object);
    void OnVehicleReturned(GameObject& vehicle);

    Ref<DrivableVehicle> rootDrivableVehicle;
    std::vector<Ref<IgnoreCollision>> ignoreCollisionsInstance;
};
