#include "engine/ui/Button.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool buttonType = ComponentTypes::Register<Button>("Button");

void Button::Reflect(FieldVisitor& visitor)
{
    Selectable::Reflect(visitor);
    visitor.Field("onClick", onClickListeners);
}

void Button::Click()
{
    DocumentListener::InvokeAll(onClickListeners);
    Clicked.Raise();
}

void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        Click();
}
