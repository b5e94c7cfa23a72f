/*
 * Holds an on/off value and keeps its mark and its group in step with it. Clicks and both setters
 * end in Set, which stores the value, updates the mark, tells the group and only then notifies
 * listeners. The toggle joins its group in OnEnable and leaves it in OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

static const bool toggleType = ComponentTypes::Register<Toggle>("Toggle");

void Toggle::Reflect(FieldVisitor& visitor)
{
    Selectable::Reflect(visitor);
    visitor.Field("isOn", isOn);
    visitor.Field("group", group);
    visitor.Field("graphic", graphic);
    visitor.Field("onValueChanged", onValueChangedListeners);
}

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool notify)
{
    if (value == isOn)
        return;
    isOn = value;
    ShowGraphic();
    // The group turns the others off through SetIsOn, so their listeners hear "off" before this
    // one's hear "on", even when this change is silent.
    if (isOn)
        if (ToggleGroup* owner = group.Get())
            owner->NotifyToggleOn(*this);
    if (!notify)
        return;
    DocumentListener::InvokeAll(onValueChangedListeners, isOn);
    ValueChanged.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (ToggleGroup* old = group.Get())
        old->Unregister(*this);
    group = value;
    // While disabled, only the reference is kept; OnEnable registers the toggle later.
    if (value && IsActiveAndEnabled())
    {
        value->Register(*this);
        if (isOn)
            value->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* value)
{
    graphic = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    ToggleGroup* owner = group.Get();
    if (isOn && owner && !owner->IsSwitchOffAllowed())
        return; // the chosen one of a group stays chosen
    SetIsOn(!isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* owner = group.Get())
    {
        owner->Register(*this);
        if (isOn)
            owner->NotifyToggleOn(*this);
    }
    // Reflect hands isOn to the visitor without going through Set, so the mark may not match a
    // loaded value until now.
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* owner = group.Get())
        owner->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::ShowGraphic()
{
    if (Graphic* mark = graphic.Get())
        mark->SetRenderedAlpha(isOn ? 1.0f : 0.0f);
}
