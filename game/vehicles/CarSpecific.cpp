/*
 * Dresses a car's detailed model when it is taken into use and puts its animated parts back when
 * it is returned. Init() has the player's last drivable vehicle paint the body renderers, so that
 * vehicle must be set beforehand; DeInit() copies the pose from the model's template.
 */
#include "game/vehicles/CarSpecific.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/render/Renderer.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/Utils.h"
#include "game/vehicles/DrivableVehicle.h"

static const bool carSpecificType = ComponentTypes::Register<CarSpecific>("CarSpecific");

void CarSpecific::Reflect(FieldVisitor& visitor)
{
    VehicleSpecific::Reflect(visitor);
    visitor.Field("CarAnimator", CarAnimator);
    visitor.Field("GetOutAnimationTime", GetOutAnimationTime);
    visitor.Field("PitchOffset", PitchOffset);
    visitor.Field("Taillights", Taillights);
    visitor.Field("GearShiftSound", GearShiftSound);
    visitor.Field("EngineSounds", EngineSounds);
    visitor.Field("BrakeSound", BrakeSound);
    visitor.Field("BodyRenderers", BodyRenderers);
}

void CarSpecific::Init()
{
    // A model without body renderers keeps its own paint and needs no vehicle.
    if (BodyRenderers.empty())
        return;
    if (DrivableVehicle* vehicle = PlayerInteractionsManager::Instance().LastDrivableVehicle.Get())
        vehicle->ChangeBodyColor(BodyRenderers);
}

void CarSpecific::DeInit()
{
    Animator* animator = CarAnimator.Get();
    // Asks for null instead of insisting on a pool manager, so a model can also be put away where
    // none is registered.
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    GameObject* prefab = pools ? pools->PrefabOf(this) : nullptr;
    const CarSpecific* original = prefab ? prefab->GetComponent<CarSpecific>() : nullptr;
    const Animator* originalAnimator = original ? original->CarAnimator.Get() : nullptr;
    // Skipped unless both the model and its template have an animator; the pose then stays as it
    // is.
    if (animator && originalAnimator)
        Utils::CopyTransforms(originalAnimator->GetTransform(), animator->GetTransform());
}
