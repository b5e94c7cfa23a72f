/*
 * Ties a bicycle's controller to the mounting helper beside it. Init runs the base set-up first
 * and then gives the helper the bicycle's animator; DeInit releases the helper before the callback
 * is passed on to the base.
 */
#include "game/vehicles/BikeController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vehicles/BikeAnimatorController.h"
#include "game/vehicles/DrivableBike.h"

static const bool bikeControllerType = ComponentTypes::Register<BikeController>("BikeController");

void BikeController::Init(::DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    // A vehicle of another type casts to null and is reported below like a bicycle without an
    // animator.
    const auto* bike = dynamic_cast<const DrivableBike*>(&vehicle);
    Animator* animator = bike ? bike->animator.Get() : nullptr;
    BikeAnimatorController* mounting = GetComponent<BikeAnimatorController>();
    if (mounting && animator)
        mounting->Init(*animator);
    else
        Log::Error("BikeController on '", GetName(), "': ", mounting ? "the bicycle '" + vehicle.GetName() + "' has no animator" : std::string("no BikeAnimatorController beside it"),
                   "; the rider is not seated on the bicycle's skeleton");
}

void BikeController::DeInit(DeInitCallback callback)
{
    if (BikeAnimatorController* mounting = GetComponent<BikeAnimatorController>())
        mounting->DeInit();
    VehicleController::DeInit(std::move(callback));
}
