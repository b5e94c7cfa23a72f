#pragma once

#include "engine/core/Component.h"

// Handlers the menu's buttons call by name.
class ButtonClick : public Component
{
public:
    void ListMethods(MethodList& methods) override;

    // Switches between Chinese and English: "en" after "zh", "zh" after anything else.
    void onChangeLangClick();
};
