#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/vehicles/VehicleType.h"

#include <string>

// The get-in button's icon for each kind of vehicle the hero can take, as sprite paths of the UI's
// atlases: the game's own icons unless the scene names others.
struct SpritesForGetInButton
{
    std::string Car = "UI/VehicleIcons/Car";
    std::string Motorbike = "UI/VehicleIcons/Motorbike";
    std::string Bicycle = "UI/VehicleIcons/Bicycle";
    std::string Tank = "UI/VehicleIcons/Tank";
    std::string Copter = "UI/VehicleIcons/Copter";
    std::string Mech = "UI/VehicleIcons/Mech";
    std::string Boat = "UI/VehicleIcons/Boat";

    // The kind's icon; null for the kinds with none of their own (planes, sharks, balls...), which
    // leave the button's icon as it is.
    const std::string* ForKind(VehicleType kind) const
    {
        switch (kind)
        {
        case VehicleType::Car:
            return &Car;
        case VehicleType::Motorbike:
            return &Motorbike;
        case VehicleType::Bicycle:
            return &Bicycle;
        case VehicleType::Tank:
            return &Tank;
        case VehicleType::Copter:
            return &Copter;
        case VehicleType::Mech:
            return &Mech;
        case VehicleType::Boat:
            return &Boat;
        default:
            return nullptr;
        }
    }

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("Car", Car);
        visitor.Field("Motorbike", Motorbike);
        visitor.Field("Bicycle", Bicycle);
        visitor.Field("Tank", Tank);
        visitor.Field("Copter", Copter);
        visitor.Field("Mech", Mech);
        visitor.Field("Boat", Boat);
    }
};
