/*
 * Enables the sticks and aim pads under the panel when it opens and disables them when it closes,
 * searching the children on each call, so widgets added later are included.
 */
#include "game/controls/CarControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/controls/JoyPad.h"
#include "game/controls/Joystick.h"

static const bool carControlPanelType = ComponentTypes::Register<CarControlPanel>("CarControlPanel");

void CarControlPanel::SetSticks(bool status)
{
    for (Joystick* stick : GetGameObject().GetComponentsInChildren<Joystick>(true))
        stick->SetEnabled(status);
    for (JoyPad* pad : GetGameObject().GetComponentsInChildren<JoyPad>(true))
        pad->SetEnabled(status);
}
