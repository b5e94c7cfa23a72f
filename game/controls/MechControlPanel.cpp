/*
 * Opens and closes the controls of one vehicle panel, which registers itself in OnCreate so that
 * Instance can find it. OnOpen turns the sticks on and starts the wait for the get-out button;
 * OnClose undoes both and hides the turn buttons too. OnOpen leaves those buttons alone, so after
 * a close they stay hidden until EnableToSideRotationButtons is called.
 */
#include "game/controls/MechControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/UIImage.h"

static const bool mechControlPanelType = ComponentTypes::Register<MechControlPanel>("MechControlPanel");

MechControlPanel& MechControlPanel::Instance()
{
    // Looks among registered instances only, so a panel's OnCreate must have run before this is
    // called.
    return *FindInstance<MechControlPanel>({InstanceKind::Registered});
}

void MechControlPanel::Reflect(FieldVisitor& visitor)
{
    VehicleControlPanel::Reflect(visitor);
    // The sticks' fields go to the same visitor, so they sit beside the panel's own and their
    // names must not clash.
    sticks.Reflect(visitor);
    visitor.Field("ReloadIndicator", ReloadIndicator);
    visitor.Field("RotateRight", RotateRight);
    visitor.Field("RotateLeft", RotateLeft);
    visitor.Field("isBigFoot", isBigFoot);
    visitor.Field("GetInAnimationLength", GetInAnimationLength);
}

void MechControlPanel::OnCreate()
{
    RegisterInstance(*this);
}

void MechControlPanel::OnOpen()
{
    sticks.SetStatus(true);
    // With the default length the button appears 3 seconds after opening.
    RevealGetOutButtonAfter(GetInAnimationLength);
}

void MechControlPanel::OnClose()
{
    sticks.SetStatus(false);
    HideGetOutButton();
    for (const Ref<GameObject>& button : {RotateLeft, RotateRight})
        if (GameObject* object = button.Get())
            object->SetActive(false);
}

void MechControlPanel::EnableToSideRotationButtons()
{
    for (const Ref<GameObject>& button : {RotateLeft, RotateRight})
        if (GameObject* object = button.Get())
            object->SetActive(true);
}
