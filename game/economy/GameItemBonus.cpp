/*
 * Reflects a bonus's kind and value, and decides from the player's current state whether buying it
 * would still pay out.
 */
#include "game/economy/GameItemBonus.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/economy/PlayerInfoManager.h"

static const bool gameItemBonusType = ComponentTypes::Register<GameItemBonus>("GameItemBonus");

void GameItemBonus::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("BonusType", BonusType);
    visitor.Field("BonusValue", BonusValue);
}

bool GameItemBonus::CanBeBought() const
{
    switch (BonusType)
    {
    case BonusTypes::Money:
        // Summed as long long, since 2,000,000,000 plus 500,000,000 would overflow an int.
        return static_cast<long long>(PlayerInfoManager::Money()) + BonusValue <=
               PlayerInfoManager::Instance().GetMaxValue(PlayerInfoType::Money);
    case BonusTypes::VIP:
        // At level 2 a bonus of 2 is refused and one of 3 is allowed.
        return PlayerInfoManager::VipLevel() < BonusValue;
    case BonusTypes::WeaponSlot:
        return true;
    }
    return true;
}
