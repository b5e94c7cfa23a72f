/*
 * Writes pushed values straight into the manager's channels and marks them valid.
 */
#include "game/controls/CustomInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool customInputType = ComponentTypes::Register<CustomInput>("CustomInput");

void CustomInput::OnCreate()
{
    // Left true, the manager would clear the pushed flags before its next refresh.
    resetInputArray = false;
}

void CustomInput::Push(InputType kind, InputManager::Input::Boxed value)
{
    InputManager::Input& input = InputManager::Instance().GetInput(kind);
    input.Value = std::move(value);
    input.Valid = true;
}
