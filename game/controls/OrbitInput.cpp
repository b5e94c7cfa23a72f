/*
 * Turns mouse, keys or touch gestures into the channels of an orbiting camera, once per
 * UpdateInput call. The pointer filter is fed first, then either the desktop or the mobile half
 * writes pan, zoom and rotation, and movement is written last for both. Some channels are written
 * only when there is something to report.
 */
#include "game/controls/OrbitInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/controls/InputWrapper.h"

#include <cmath>
#include <limits>

static const bool orbitInputType = ComponentTypes::Register<OrbitInput>("OrbitInput");

void OrbitInput::UpdateInput(InputManager::Channels& inputs)
{
    Vector2 pointer = Input::GetMousePosition();
    // Sampled on every call, even when not panning, so the filter already holds recent places when
    // a pan begins.
    mouseFilter.AddSample(pointer);
    if (InputWrapper::Mobile)
        UpdateMobile(inputs);
    else
        UpdateDesktop(inputs, pointer);
    WriteMove(inputs, InputWrapper::GetAxis);
}

void OrbitInput::UpdateDesktop(InputManager::Channels& inputs, Vector2 pointer)
{
    // Pan carries the pointer's place, not its motion, and is written only while the button is
    // held.
    if (InputWrapper::GetButton("Pan"))
        SetInput(inputs, InputType::Pan,
                 InputManager::Instance().GetFilterInput() ? mouseFilter.GetValue() : pointer);
    float scroll = InputWrapper::GetAxis("Mouse ScrollWheel");
    if (std::fabs(scroll) > std::numeric_limits<float>::epsilon())
        SetInput(inputs, InputType::Zoom, scroll);
    if (Input::GetMouseButton(MouseButton::Right))
        SetInput(inputs, InputType::Rotate,
                 Vector2{InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")});
    else
        SetInput(inputs, InputType::Rotate,
                 Vector2{InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R")});
    // A second middle click soon after the first is a double click.
    doubleClickTimeout -= Time::DeltaTime();
    bool doubleClick = false;
    if (Input::GetMouseButtonDown(MouseButton::Middle))
    {
        // Tested before the timer is restarted, so a click counts as double only if the previous
        // one was recent. The restart follows every click, so a third quick click counts as double
        // again.
        doubleClick = doubleClickTimeout > 0.0f;
        doubleClickTimeout = InputManager::DoubleClickTimeout;
    }
    SetInput(inputs, InputType::Reset, Input::GetKey(KeyCode::R) || doubleClick);
}

void OrbitInput::UpdateMobile(InputManager::Channels& inputs)
{
    Vector2 pan = InputWrapper::GetPan("Pan");
    // A pan takes the whole gesture: zoom and rotation are not written in that frame, though
    // UpdateInput still writes the movement.
    if (pan != Vector2::Zero)
    {
        SetInput(inputs, InputType::Pan, pan);
        return;
    }
    SetInput(inputs, InputType::Zoom, InputWrapper::GetZoom("Zoom"));
    // A twist turns around one axis only, so y is 0; without a twist the look axes are used.
    float turn = InputWrapper::GetRotation("Rotate");
    if (turn != 0.0f)
        SetInput(inputs, InputType::Rotate, Vector2{turn, 0.0f});
    else
        WriteRotate(inputs, InputWrapper::GetAxis);
}
