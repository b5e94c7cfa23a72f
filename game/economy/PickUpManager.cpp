/*
 * Places pickups in the world and keeps track of which are lying and which are gone. A drop is
 * copied from a pool and joins the end of a line ordered by age; when the line is full, the oldest
 * goes back to make room. A pickup that is taken, or pushed out by the limit, moves from the line
 * to the taken set, and being dropped again clears that mark.
 */
#include "game/economy/PickUpManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/economy/MoneyPickup.h"

#include <algorithm>

static const bool pickUpManagerType = ComponentTypes::Register<PickUpManager>("PickUpManager");

PickUpManager& PickUpManager::Instance()
{
    return *FindInstance<PickUpManager>({InstanceKind::CreatedOnUse});
}

void PickUpManager::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Pickups", Pickups);
    visitor.Field("MoneyPickupSound", MoneyPickupSound);
}

void PickUpManager::OnCreate()
{
    // Sorts the money prefabs out once, so a drop need not search components. Empty references are
    // skipped.
    for (const Ref<GameObject>& prefab : Pickups)
        if (prefab && prefab->GetComponent<MoneyPickup>())
            moneyPickups.push_back(prefab);
}

void PickUpManager::OnTakedPickup(PickUp& pickup)
{
    // The sound needs the pickup's position, so it is played here, before the caller returns the
    // object to its pool.
    PickupSound(pickup);
    takedPickup.Add(&pickup);
    std::erase(dropedPickup, Ref<PickUp>(&pickup));
}

bool PickUpManager::PickupWasTaked(PickUp* pickup) const
{
    return pickup && takedPickup.Contains(pickup);
}

std::vector<PickUp*> PickUpManager::DroppedPickups() const
{
    std::vector<PickUp*> dropped;
    for (const Ref<PickUp>& pickup : dropedPickup)
        if (PickUp* lying = pickup.Get())
            dropped.push_back(lying);
    return dropped;
}

void PickUpManager::GenerateMoneyOnPoint(const Vector3& position)
{
    // The first prefab that still exists is used; the error below is reached when there is none.
    for (const Ref<GameObject>& prefab : moneyPickups)
        if (GameObject* money = prefab.Get())
        {
            PlacePickup(*money, position);
            return;
        }
    Log::Error("Pickup Money not assigned!");
}

void PickUpManager::GenerateHealthPackOnPoint(const Vector3&, HealthPackType)
{
    Log::Error("Health pack prefab not assigned!");
}

void PickUpManager::GenerateEnergyOnPoint(const Vector3&)
{
    Log::Error("Energy prefab not assigned!");
}

void PickUpManager::GenerateBulletsOnPoint(const Vector3&, AmmoTypes)
{
    Log::Error("Bullets prefab not assigned!");
}

void PickUpManager::PlacePickup(GameObject& prefab, const Vector3& position)
{
    GameObject& copy = PoolManager::Instance().GetFromPool(prefab, position, Quaternion::Identity);
    if (PickUp* pickup = copy.GetComponent<PickUp>())
        RegisterPickup(*pickup);
}

void PickUpManager::RegisterPickup(PickUp& pickup)
{
    // A copy that went back unseen (its sector switched off) and came out again is one drop, not two:
    // its old place in the line would send the new drop back early.
    std::erase(dropedPickup, Ref<PickUp>(&pickup));
    // Room is made before the new pickup joins, so the line does not grow past MaxPlacedPickups
    // and the newcomer cannot be the one sent back.
    ControllPickupsCount();
    dropedPickup.emplace_back(&pickup);
    // Pooled objects are reused, so without this a new drop would still read as taken from its
    // earlier life.
    takedPickup.Erase(&pickup);
}

void PickUpManager::ControllPickupsCount()
{
    // Destroyed pickups go first: they must not use up the limit, and the front has to be a live
    // object for the call below.
    std::erase_if(dropedPickup, [](const Ref<PickUp>& pickup) { return !pickup; });
    if (dropedPickup.size() < MaxPlacedPickups)
        return;
    // Copied out, since the erase destroys the element in the line.
    Ref<PickUp> oldest = dropedPickup.front();
    dropedPickup.erase(dropedPickup.begin());
    // Marked before the return, in the same order as a normal take, so code that runs during the
    // return already sees it as taken.
    takedPickup.Add(oldest);
    oldest->ReturnPickup();
}

void PickUpManager::PickupSound(const PickUp& pickup) const
{
    // Other kinds make no sound here, and an empty clip name keeps money silent too.
    if (!dynamic_cast<const MoneyPickup*>(&pickup) || MoneyPickupSound.empty())
        return;
    PointSoundManager* sounds = PointSoundManager::Instance();
    if (!sounds)
        return;
    sounds->PlaySoundAtPoint(pickup.GetTransform().GetPosition(),
                             AudioSystem::Of(*this).GetClip(MoneyPickupSound), 1.0f);
}
