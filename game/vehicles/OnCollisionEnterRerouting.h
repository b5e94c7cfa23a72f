#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DrivableVehicle;

// On a child collider of a vehicle built of several bodies: its contacts reach the vehicle as if the
// vehicle's own collider had been hit.
class OnCollisionEnterRerouting : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<DrivableVehicle> Reciever;

protected:
    void OnCollisionEnter(const Collision& collision) override;
};
