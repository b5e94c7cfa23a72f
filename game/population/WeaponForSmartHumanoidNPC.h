#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class BaseNPC;
class GameObject;
class SmartHumanoidWeaponController;
class Transform;
class Weapon;

// One pooled weapon set of a smart NPC: its weapons and the two hand placeholders that carry their
// models. The set remembers the reserves it was first found with, so a copy taken again starts full.
class WeaponForSmartHumanoidNPC : public Component
{
public:
    Ref<GameObject> RightHandWeaponPlaceholder;
    Ref<GameObject> LeftHandWeaponPlaceholder;

    void Reflect(FieldVisitor& visitor) override;

    // The placeholders go onto the NPC's hands and the set's weapons into the controller's list.
    void Init(BaseNPC& controlledNPC, SmartHumanoidWeaponController& parentWeaponController);
    void DeInit();
    const std::vector<Ref<Weapon>>& WeaponsInCase() const { return weaponsInCase; }

private:
    void WeaponsInitialize();
    static void MovePlaceholder(GameObject* placeHolder, Transform* toTransform);

    std::vector<Ref<Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;
    bool weaponsFound = false;
    Ref<SmartHumanoidWeaponController> currentWeaponController;
};
