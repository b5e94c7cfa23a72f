#include "game/economy/PickUp.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterSensor.h"
#include "game/character/Faction.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/economy/PickUpManager.h"
#include "game/vehicles/VehicleStatus.h"

static const bool pickUpType = ComponentTypes::Register<PickUp>("PickUp");

namespace
{
constexpr float SpinPerFrame = 1.0f; // degrees about its own up
} // namespace

void PickUp::Reflect(FieldVisitor& visitor)
{
    visitor.Field("RotateCenter", RotateCenter);
}

void PickUp::TakePickUp()
{
    // Recorded before it goes back: a respawner's before-return hook already reads it as taken.
    PickUpManager::Instance().OnTakedPickup(*this);
    ReturnPickup();
}

void PickUp::ReturnPickup()
{
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!pools || !pools->ReturnToPool(&GetGameObject()))
        Object::Destroy(&GetGameObject());
}

void PickUp::OnUpdate()
{
    if (GameObject* spinning = RotateCenter.Get())
        spinning->GetTransform().Rotate(Vector3::Up, SpinPerFrame);
}

void PickUp::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

// Out of the live sectors nobody can reach it; it goes back without counting as taken.
void PickUp::SlowUpdate()
{
    const SectorManager* sectors = FindInstance<SectorManager>({InstanceKind::Registered, MissingInstance::Null});
    if (sectors && !sectors->IsInActiveSector(GetTransform().GetPosition()))
        ReturnPickup();
}

void PickUp::OnTriggerEnter(Collider& other)
{
    // A second of the hero's colliders may report in the step that already took it.
    if (GetGameObject().IsActiveInHierarchy() && IsTakenBy(other))
        TakePickUp();
}

bool PickUp::IsTakenBy(const Collider& other)
{
    const GameObject& object = other.GetGameObject();
    if (object.GetComponent<CharacterSensor>())
        return true;
    const Transform* parent = object.GetTransform().GetParent();
    const VehicleStatus* vehicle =
        parent ? parent->GetGameObject().GetComponentInChildren<VehicleStatus>() : nullptr;
    return vehicle && vehicle->Faction == Faction::Player;
}
