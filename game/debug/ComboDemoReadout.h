#pragma once

#include "engine/core/Component.h"
#include "game/character/ComboManager.h"

#include <vector>

// The combo demo's developer panel: the overall and the weapon combo, the window's time left, and each
// combo effect in the scene (the held weapons' and the overall holder's) with its stacks and planned end.
class ComboDemoReadout : public Component
{
protected:
    void OnGUI() override;

private:
    std::vector<ComboManager::BaseComboEffect*> effects; // kept, so a shown panel allocates once
};
