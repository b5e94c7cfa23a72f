/*
 * Hands the visitor on to the sticks, so their fields are reflected along with those of SubPanel.
 */
#include "game/controls/SubCharacterPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool subCharacterPanelType = ComponentTypes::Register<SubCharacterPanel>("SubCharacterPanel");

void SubCharacterPanel::Reflect(FieldVisitor& visitor)
{
    SubPanel::Reflect(visitor);
    sticks.Reflect(visitor);
}
