/*
 * Runs the role-playing input first, then writes the pointer's position to Pan while the button is
 * held.
 */
#include "game/controls/RTSInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/controls/InputWrapper.h"

static const bool rtsInputType = ComponentTypes::Register<RTSInput>("RTSInput");

void RTSInput::UpdateInput(InputManager::Channels& inputs)
{
    RPGInput::UpdateInput(inputs);
    Vector2 pointer = InputWrapper::Mobile && Input::GetTouchCount() > 0 ? Input::GetTouch(0).position
                                                                         : Input::GetMousePosition();
    if (!InputWrapper::GetButton("Pan"))
    {
        // Each new press waits out PanDelay again: at 0.004 s a frame, the third held frame
        // reaches 0.012 and pans.
        panTimeout = 0.0f;
        return;
    }
    panTimeout += Time::DeltaTime();
    if (panTimeout > PanDelay)
        SetInput(inputs, InputType::Pan, pointer);
}
