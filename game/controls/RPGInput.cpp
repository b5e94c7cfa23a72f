/*
 * Turns mouse, wheel, key and button state into the rotate, zoom, reset, jump and move channels on
 * each UpdateInput call. The held mouse and the turn buttons both write Rotate, the buttons last.
 */
#include "game/controls/RPGInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/controls/InputWrapper.h"

#include <cmath>
#include <limits>

static const bool rpgInputType = ComponentTypes::Register<RPGInput>("RPGInput");

// The zoom buttons' step a frame.
constexpr float ZoomStep = 0.1f;

void RPGInput::Reflect(FieldVisitor& visitor)
{
    GameInput::Reflect(visitor);
    visitor.Field("MouseRotateDirection", MouseRotateDirection);
    visitor.Field("MoveOption", MoveOption);
}

void RPGInput::UpdateInput(InputManager::Channels& inputs)
{
    if (InputWrapper::GetButton("RotatePan"))
    {
        // The magnitude picks the mouse axis and the sign the way: Vertical_D is -2, so "Mouse Y"
        // is read and negated.
        int direction = static_cast<int>(MouseRotateDirection);
        float mouse =
            std::abs(direction) == 1 ? InputWrapper::GetAxis("Mouse X") : InputWrapper::GetAxis("Mouse Y");
        SetInput(inputs, InputType::Rotate, Vector2{direction > 0 ? mouse : -mouse, 0.0f});
    }
    float scroll = InputWrapper::GetAxis("Mouse ScrollWheel");
    float buttons = static_cast<float>(InputWrapper::GetButton("ZoomIn")) -
                    static_cast<float>(InputWrapper::GetButton("ZoomOut"));
    // The wheel wins over the buttons. ZoomIn and ZoomOut held together cancel to 0 and write no
    // zoom.
    if (std::fabs(scroll) > std::numeric_limits<float>::epsilon())
        SetInput(inputs, InputType::Zoom, scroll);
    else if (buttons != 0.0f)
        SetInput(inputs, InputType::Zoom, ZoomStep * buttons);
    float turn = static_cast<float>(InputWrapper::GetButton("RotateRight")) -
                 static_cast<float>(InputWrapper::GetButton("RotateLeft"));
    // GetRotation counts only when the turn buttons give 0, which includes both being held.
    if (turn == 0.0f)
        turn = InputWrapper::GetRotation("Rotate");
    if (turn != 0.0f)
        SetInput(inputs, InputType::Rotate, Vector2{turn, 0.0f});
    SetInput(inputs, InputType::Reset, Input::GetKey(KeyCode::R));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    // With Waypoint no move is written here.
    if (MoveOption == MoveMethod::Stick)
        WriteMove(inputs, InputWrapper::GetAxis);
}
