#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/economy/HealthPackType.h"
#include "game/economy/PickUp.h"
#include "game/weapons/AmmoTypes.h"

#include <string>
#include <vector>

class GameObject;

// The level's pickups: the drops the dead leave behind, at most MaxPlacedPickups of them in the world,
// and which pickups the player has taken. Only money templates are sorted out of Pickups yet; the
// other drops end in their not-assigned errors.
class PickUpManager : public Component
{
public:
    static constexpr std::size_t MaxPlacedPickups = 20;
    static constexpr int MinMoney = 80; // a money pickup's worth, both ends drawn
    static constexpr int MaxMoney = 120;

    std::vector<Ref<GameObject>> Pickups; // templates, each carrying its kind of pickup
    std::string MoneyPickupSound;         // a clip of assets/audio; none plays nothing

    // The scene's manager, made on first use when the scene has none.
    static PickUpManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Heard, remembered as taken and no longer counted among the drops.
    void OnTakedPickup(PickUp& pickup);
    // False for null.
    bool PickupWasTaked(PickUp* pickup) const;
    // The drops in the world, oldest first.
    std::vector<PickUp*> DroppedPickups() const;

    void GenerateMoneyOnPoint(const Vector3& position);
    void GenerateHealthPackOnPoint(const Vector3& position, HealthPackType type);
    void GenerateEnergyOnPoint(const Vector3& position);
    void GenerateBulletsOnPoint(const Vector3& position, AmmoTypes ammo);

protected:
    void OnCreate() override;

private:
    void PlacePickup(GameObject& prefab, const Vector3& position);
    void RegisterPickup(PickUp& pickup);
    // The oldest drop goes back to make room for a new one.
    void ControllPickupsCount();
    void PickupSound(const PickUp& pickup) const;

    std::vector<Ref<GameObject>> moneyPickups; // of Pickups, in their order
    std::vector<Ref<PickUp>> dropedPickup;
    OrderedSet<Ref<PickUp>> takedPickup;
};
