/*
 * Registers the dialog's component type by name and shows its list of slot buttons to field
 * visitors.
 */
#include "game/economy/ShopDialogPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"

static const bool shopDialogPanelType = ComponentTypes::Register<ShopDialogPanel>("ShopDialogPanel");

void ShopDialogPanel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DialogHelpers", DialogHelpers);
}
