/*
 * Turns a press of the named virtual button into a click on the Button of the same object.
 */
#include "game/controls/InputButton.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/controls/Controls.h"

static const bool inputButtonType = ComponentTypes::Register<InputButton>("InputButton");

void InputButton::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("InputButtonName", InputButtonName);
}

void InputButton::OnUpdate()
{
    if (!Controls::GetButtonDown(InputButtonName))
        return;
    // Looked up at the first press and then kept; until one is found, each press tries again.
    if (!button.Get())
        button = GetComponent<::Button>();
    if (::Button* target = button.Get())
        target->Click();
}
