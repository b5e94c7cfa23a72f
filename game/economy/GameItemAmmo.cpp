#include "game/economy/GameItemAmmo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/weapons/AmmoManager.h"

static const bool gameItemAmmoType = ComponentTypes::Register<GameItemAmmo>("GameItemAmmo");

void GameItemAmmo::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("AmmoType", AmmoType);
}

void GameItemAmmo::Init()
{
    // A scene that keeps no rounds (the shop's preview, a look at the catalogue) has nothing to make.
    if (AmmoManager* ammo = AmmoManager::Instance())
        ammo->CreateContainer(*this);
}
