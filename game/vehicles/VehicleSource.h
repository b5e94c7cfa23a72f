#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoxCollider;
class DrivableVehicle;

// The box by which sensors (garages, traffic, autopilots) recognise a vehicle; it sits on a child of
// the vehicle and knows the vehicle it belongs to.
class VehicleSource : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // The box collider on the same object, looked up once.
    BoxCollider* SourceCollider();
    // The owning vehicle: the one that claimed this box, else the first among the parents.
    DrivableVehicle* RootVehicle();
    void SetOwner(DrivableVehicle& vehicle) { owner = &vehicle; }

private:
    Ref<BoxCollider> sourceCollider;
    Ref<DrivableVehicle> owner;
};
