#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/weapons/WeaponArchetype.h"
#include "game/weapons/WeaponNameList.h"

#include <string>

// The base of every weapon a body holds.
class Weapon : public Component
{
public:
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    float Damage = 0.0f;
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    bool IsOnCooldown = false;
    // Horizontal and vertical aim offset in units of the look distance.
    Vector2 AimOffset;

    void Reflect(FieldVisitor& visitor) override;
};
