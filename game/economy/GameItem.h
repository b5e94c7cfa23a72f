#pragma once

#include "engine/core/Component.h"

// Everything the player can own, buy, equip or be given; its ID is the key of all saved item data.
class GameItem : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    int ID = 0;
};
