/*
 * Switches a two-wheeler's sticks and pedals on when its panel opens and off when it closes.
 * Opening also starts the wait for the get-out button, which closing hides again. Both hooks go
 * through SetWidgets, so the widgets stay in step.
 */
#include "game/controls/BikeControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/controls/ControlButtonManager.h"
#include "game/controls/Joystick.h"

static const bool bikeControlPanelType = ComponentTypes::Register<BikeControlPanel>("BikeControlPanel");

void BikeControlPanel::Reflect(FieldVisitor& visitor)
{
    VehicleControlPanel::Reflect(visitor);
    visitor.Field("Joysticks", Joysticks);
    visitor.Field("ButtonManager", ButtonManager);
    visitor.Field("GetInAnimationLength", GetInAnimationLength);
}

void BikeControlPanel::OnOpen()
{
    SetWidgets(true);
    RevealGetOutButtonAfter(GetInAnimationLength);
}

void BikeControlPanel::OnClose()
{
    SetWidgets(false);
    HideGetOutButton();
}

// Empty references are skipped, so a panel may lack a stick or the pedals. The pedals' manager
// creates its axis when enabled and removes it when disabled.
void BikeControlPanel::SetWidgets(bool status)
{
    for (const Ref<Joystick>& stick : Joysticks)
        if (Joystick* joystick = stick.Get())
            joystick->SetEnabled(status);
    if (ControlButtonManager* pedals = ButtonManager.Get())
        pedals->SetEnabled(status);
}
