#pragma once

#include "engine/core/FieldVisitor.h"

// How hard a push lands on each kind of target; a blast and the super kick each hold their own.
struct ForceMultipliers
{
    float none = 1.5f;
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("none", none);
        visitor.Field("car", car);
        visitor.Field("motorcycle", motorcycle);
        visitor.Field("human", human);
        visitor.Field("ragdoll", ragdoll);
        visitor.Field("PDO", PDO);
        visitor.Field("hevyVehicle", hevyVehicle);
    }
};
