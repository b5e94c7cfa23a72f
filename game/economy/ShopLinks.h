#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopDialogPanel.h"

#include <vector>

// The shop panel's parts, set in the scene.
struct ShopLinks
{
    std::vector<Ref<ShopDialogPanel>> DialogPanels; // the slot dialogs present in the shop, in order

    void Reflect(FieldVisitor& visitor) { visitor.Field("DialogPanels", DialogPanels); }
};
