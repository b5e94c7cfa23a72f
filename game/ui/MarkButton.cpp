/*
 * Hands a click on a map icon to the icon's mark, and does nothing when no mark is set or it has
 * been destroyed.
 */
#include "game/ui/MarkButton.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "game/ui/MarkForMiniMap.h"

static const bool markButtonType = ComponentTypes::Register<MarkButton>("MarkButton");

void MarkButton::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("mark", mark);
}

void MarkButton::OnMarkClick()
{
    if (MarkForMiniMap* target = mark.Get())
        target->MarckOnClick();
}
