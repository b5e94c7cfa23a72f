#include "game/economy/GameItemAmmo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/AmmoManager.h"

static const bool gameItemAmmoType = ComponentTypes::Register<GameItemAmmo>("GameItemAmmo");

void GameItemAmmo::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("AmmoType", AmmoType);
}

void GameItemAmmo::Init()
{
    if (AmmoManager* ammo = AmmoManager::Instance())
        ammo->CreateContainer(*this);
    else
        Log::Error("GameItemAmmo '", GetGameObject().GetName(), "': no AmmoManager holds its rounds");
}
