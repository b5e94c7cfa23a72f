/*
 * Passes a stat's display fields by name to a field visitor.
 */
#include "game/economy/StatIcon.h"

#include "engine/core/FieldVisitor.h"

void StatIcon::Reflect(FieldVisitor& visitor)
{
    visitor.Field("icon", icon);
    visitor.Field("statType", statType);
    visitor.Field("statShowName", statShowName);
}
