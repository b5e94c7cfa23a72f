#include "game/controls/GameInput.h"

#include "engine/input/Input.h"
#include "game/controls/ThirdPersonInput.h"

#include <limits>

void GameInput::SetInput(InputManager::Channels& inputs, InputType kind, InputManager::Input::Boxed value)
{
    InputManager::Input& input = inputs[static_cast<int>(kind)];
    if (!input.Enabled)
        return;
    input.Value = std::move(value);
    input.Valid = true;
}

void GameInput::WriteRotate(InputManager::Channels& inputs, AxisReader axis)
{
    Vector2 rotate{axis(ThirdPersonInput::HorizontalRName), axis(ThirdPersonInput::VerticalRName)};
    SetInput(inputs, InputType::Rotate, rotate);
    if (rotate.SqrMagnitude() < std::numeric_limits<float>::min() && ::Input::IsCursorLocked())
        SetInput(inputs, InputType::Rotate,
                 Vector2{axis(ThirdPersonInput::MouseXName), axis(ThirdPersonInput::MouseYName)});
}

void GameInput::WriteMove(InputManager::Channels& inputs, AxisReader axis)
{
    padFilter.AddSample({axis(ThirdPersonInput::HorizontalName), axis(ThirdPersonInput::VerticalName)});
    SetInput(inputs, InputType::Move, padFilter.GetValue());
}
