#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicles/CarSpecific.h"

// A motorbike's detailed model: the rider, the handlebar that turns and leans, the front wheel.
class MotorcycleSpecific : public CarSpecific
{
public:
    static constexpr float IKDriverUpdateTime = 3.0f; // s

    void Reflect(FieldVisitor& visitor) override;

    Ref<GameObject> DriverModel;
    Ref<Transform> Helm;
    float HelmAngle = 40.0f; // degrees of the handlebar's turn
    Ref<Transform> FrontWheelPoint;
    Ref<Component> HandsController; // keeps the rider's hands on the handlebar
    float MaxLeanAngle = 35.0f;     // degrees
};
