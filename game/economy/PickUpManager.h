#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/economy/HealthPackType.h"
#include "game/economy/PickUp.h"
#include "game/weapons/AmmoTypes.h"

// The level's pickups: the drops the dead leave behind and which pickups the player has taken. No
// pickup templates are listed yet, so every drop ends in its not-assigned error.
class PickUpManager : public Component
{
public:
    // The scene's manager, made on first use when the scene has none.
    static PickUpManager& Instance();

    void AddTakenPickup(PickUp& pickup);
    // False for null.
    bool PickupWasTaked(PickUp* pickup) const;

    void GenerateMoneyOnPoint(const Vector3& position);
    void GenerateHealthPackOnPoint(const Vector3& position, HealthPackType type);
    void GenerateEnergyOnPoint(const Vector3& position);
    void GenerateBulletsOnPoint(const Vector3& position, AmmoTypes ammo);

private:
    OrderedSet<Ref<PickUp>> takenPickups;
};
