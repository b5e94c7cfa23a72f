#pragma once

#include "game/economy/PickUp.h"

// Cash a dead body dropped: a handful of notes, their worth drawn when they are picked up.
class MoneyPickup : public PickUp
{
public:
    void TakePickUp() override;
};
