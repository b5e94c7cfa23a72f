#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatDisplay.h"

// A stat as a whole number on the HUD.
class StatText : public CharacterStatDisplay
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void UpdateDisplayValue() override;
    void OnChanged(float) override {}

    Ref<Text> text; // the text on the same object when unset

private:
    bool textLookedUp = false;
};
