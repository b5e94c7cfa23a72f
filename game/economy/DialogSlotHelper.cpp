/*
 * Registers the slot component by name and reflects its index after the base component's fields.
 */
#include "game/economy/DialogSlotHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"

static const bool dialogSlotHelperType = ComponentTypes::Register<DialogSlotHelper>("DialogSlotHelper");

void DialogSlotHelper::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SlotIndex", SlotIndex);
}
