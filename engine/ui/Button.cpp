/*
 * Turns pointer events into listener calls, with Selectable handling each press, release and
 * disable before the button's own listeners run. Presses and clicks need an enabled, interactable
 * button; Click itself checks neither.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool buttonType = ComponentTypes::Register<Button>("Button");

void Button::Reflect(FieldVisitor& visitor)
{
    Selectable::Reflect(visitor);
    // Only the document listeners are visited; subscribers to Clicked are not.
    visitor.Field("onClick", onClickListeners);
    visitor.Field("onPointerDown", onPointerDownListeners);
    visitor.Field("onPointerUp", onPointerUpListeners);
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

void Button::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable())
        DocumentListener::InvokeAll(onPointerDownListeners);
}

void Button::OnDisable()
{
    // Read before the base class runs, so nothing it does to the pressed state can hide that a
    // release is due.
    bool held = IsPressed();
    Selectable::OnDisable();
    if (held)
        DocumentListener::InvokeAll(onPointerUpListeners);
}

void Button::OnPointerUp(PointerEventData& data)
{
    // Interactability is not checked, so a button made non-interactable while held still releases.
    // A disabled one is skipped, its release having come from OnDisable.
    Selectable::OnPointerUp(data);
    // A release always reaches its listeners, so nothing a press held down stays held.
    if (IsActiveAndEnabled())
        DocumentListener::InvokeAll(onPointerUpListeners);
}
