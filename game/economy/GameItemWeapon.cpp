/*
 * Registers the weapon item by name and reflects its template after the fields it shares with
 * every other item.
 */
#include "game/economy/GameItemWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/weapons/Weapon.h"

static const bool gameItemWeaponType = ComponentTypes::Register<GameItemWeapon>("GameItemWeapon");

void GameItemWeapon::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("Weapon", Weapon);
}
