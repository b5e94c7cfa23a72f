#pragma once

#include "game/economy/GameItem.h"
#include "game/weapons/AmmoTypes.h"

// Rounds of one kind: its owned count is the player's reserve of that kind.
class GameItemAmmo : public GameItem
{
public:
    void Reflect(FieldVisitor& visitor) override;
    // Makes sure the reserve of its kind exists.
    void Init() override;

    AmmoTypes AmmoType = AmmoTypes::None;
};
