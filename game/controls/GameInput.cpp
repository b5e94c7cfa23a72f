#include "game/controls/GameInput.h"

void GameInput::SetInput(InputManager::Channels& inputs, InputType kind, InputManager::Input::Boxed value)
{
    InputManager::Input& input = inputs[static_cast<int>(kind)];
    if (!input.Enabled)
        return;
    input.Value = std::move(value);
    input.Valid = true;
}
