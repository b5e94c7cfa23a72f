#include "game/vehicles/SimpleWheelController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"

static const bool simpleWheelControllerType =
    ComponentTypes::Register<SimpleWheelController>("SimpleWheelController");

void SimpleWheelController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Wheel", Wheel);
}

void SimpleWheelController::OnCreate()
{
    if (!Wheel)
        Wheel = GetComponent<WheelCollider>();
    if (WheelCollider* wheel = Wheel.Get())
        startWheelRadius = wheel->GetRadius();
}

void SimpleWheelController::ResetWheelCollider()
{
    if (WheelCollider* wheel = Wheel.Get())
        wheel->SetRadius(startWheelRadius);
}
