/*
 * Registers the rerouting component and hands the collisions it receives to the vehicle in
 * Reciever.
 */
#include "game/vehicles/OnCollisionEnterRerouting.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool onCollisionEnterReroutingType =
    ComponentTypes::Register<OnCollisionEnterRerouting>("OnCollisionEnterRerouting");

void OnCollisionEnterRerouting::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Reciever", Reciever);
}

void OnCollisionEnterRerouting::OnCollisionEnter(const Collision& collision)
{
    // With no vehicle set, the contact is simply dropped.
    if (DrivableVehicle* vehicle = Reciever.Get())
        vehicle->OnContact(collision);
}
