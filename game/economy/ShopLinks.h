#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopDialogPanel.h"

#include <vector>

// The shop panel's parts, set in the scene.
struct ShopLinks
{
    Ref<GameObject> Categories;                     // the category root: shown while the shop is open
    Ref<GameObject> ExchangePanel;                  // the exchange of gems for missing money
    std::vector<Ref<ShopDialogPanel>> DialogPanels; // the slot dialogs present in the shop, in order

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("Categories", Categories);
        visitor.Field("ExchangePanel", ExchangePanel);
        visitor.Field("DialogPanels", DialogPanels);
    }
};
