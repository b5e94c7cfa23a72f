#pragma once

#include "engine/core/Component.h"

// One slot button of a shop dialog.
class DialogSlotHelper : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    int SlotIndex = 0; // the slot it stands for
};
