#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/economy/PanelsList.h"
#include "game/economy/StatsList.h"

// One stat on the upgrade screen: its raise button and the bar of its level.
class UpgradeElement : public Component
{
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    Ref<Slider> progressBar; // optional

    void Reflect(FieldVisitor& visitor) override;

    // A point to spend and a level high enough for the next step.
    bool IsCanRaise() const;
    void Upgrade(); // bound to the raise button
};
