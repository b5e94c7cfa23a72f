#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/DialogSlotHelper.h"

#include <vector>

// A shop dialog that asks which slot a purchase goes into.
class ShopDialogPanel : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    std::vector<Ref<DialogSlotHelper>> DialogHelpers; // its slot buttons, in order
};
