#pragma once

#include "engine/core/Ref.h"
#include "game/economy/GameItem.h"
#include "game/economy/GameItemSkin.h"

#include <vector>

// A superpower the hero holds in an ability slot; each kind switches its effect on and off.
class GameItemAbility : public GameItem
{
public:
    void Reflect(FieldVisitor& visitor) override;

    virtual void Enable() {}
    virtual void Disable() {}

    std::vector<Ref<GameItemSkin>> RelatedSkins; // worn while the ability is held
};
