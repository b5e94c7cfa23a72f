#pragma once

#include "game/economy/BonusTypes.h"
#include "game/economy/GameItem.h"

// A bonus: money, a VIP level or a weapon slot, paid out each time it is equipped.
class GameItemBonus : public GameItem
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // Money: while the payout still fits under the money's maximum; VIP: while it would raise the
    // level; WeaponSlot: always.
    bool CanBeBought() const override;

    BonusTypes BonusType = BonusTypes::VIP;
    int BonusValue = 1; // money for Money, the VIP level for VIP
};
