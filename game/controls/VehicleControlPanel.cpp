/*
 * Shows the get-out button after a delay by invoking a method by name, and hides it on request.
 */
#include "game/controls/VehicleControlPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"

void VehicleControlPanel::Reflect(FieldVisitor& visitor)
{
    ControlPanel::Reflect(visitor);
    visitor.Field("GetOutButton", GetOutButton);
}

void VehicleControlPanel::ListMethods(MethodList& methods)
{
    ControlPanel::ListMethods(methods);
    // Invoke and CancelInvoke use this same string, so a rename must change them all.
    methods.Add("DefferedGetOutButtonActivate", &VehicleControlPanel::DefferedGetOutButtonActivate);
}

void VehicleControlPanel::DefferedGetOutButtonActivate()
{
    if (GameObject* button = GetOutButton.Get())
        button->SetActive(true);
}

void VehicleControlPanel::RevealGetOutButtonAfter(float seconds)
{
    // Hiding first also drops a pending reveal, so the wait restarts: a 3 s call repeated after 1
    // s shows the button at 4 s.
    HideGetOutButton();
    Invoke("DefferedGetOutButtonActivate", seconds);
}

void VehicleControlPanel::HideGetOutButton()
{
    CancelInvoke("DefferedGetOutButtonActivate");
    if (GameObject* button = GetOutButton.Get())
        button->SetActive(false);
}
