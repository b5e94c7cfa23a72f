/*
 * Shows the visitor only the view; the target comes through SetTarget.
 */
#include "game/ui/MarkContainer.h"

#include "engine/core/FieldVisitor.h"

void MarkContainer::Reflect(FieldVisitor& visitor)
{
    visitor.Field("markView", markView);
}
