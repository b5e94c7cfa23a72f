#pragma once

#include "engine/core/Ref.h"
#include "game/economy/GameItem.h"

class Weapon;

// A weapon the shop sells: equipping it puts a copy of its template into a weapon slot.
class GameItemWeapon : public GameItem
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<::Weapon> Weapon; // the template
};
