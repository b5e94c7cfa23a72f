/*
 * Passes a panel's open or closed state on to its sticks, skipping those not set.
 */
#include "game/controls/PanelSticks.h"

#include "engine/core/FieldVisitor.h"
#include "game/controls/JoyPad.h"
#include "game/controls/Joystick.h"
#include "game/controls/TouchPad.h"

void PanelSticks::Reflect(FieldVisitor& visitor)
{
    visitor.Field("AimJoystick", AimJoystick);
    visitor.Field("RotatePad", RotatePad);
    visitor.Field("MoveJoystick", MoveJoystick);
}

void PanelSticks::SetStatus(bool status)
{
    // Off even when the panel opens, since this stick is meant to work only during a press of the
    // fire button.
    if (JoyPad* aim = AimJoystick.Get())
        aim->SetEnabled(false);
    if (TouchPad* look = RotatePad.Get())
        look->SetEnabled(status);
    if (Joystick* move = MoveJoystick.Get())
        move->SetEnabled(status);
}
