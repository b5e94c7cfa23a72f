/*
 * Fills the channels from named axes and buttons whenever this preset is run, using the helpers of
 * GameInput for looking and moving.
 */
#include "game/controls/FPSInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/controls/InputWrapper.h"

static const bool fpsInputType = ComponentTypes::Register<FPSInput>("FPSInput");

// An analogue trigger counts as pressed past half way.
constexpr float TriggerPressed = 0.5f;

void FPSInput::Reflect(FieldVisitor& visitor)
{
    GameInput::Reflect(visitor);
    visitor.Field("AlwaysAim", AlwaysAim);
}

void FPSInput::UpdateInput(InputManager::Channels& inputs)
{
    WriteRotate(inputs, InputWrapper::GetAxis);
    // Adds a sample to the pad filter, so a second call in one frame would count that frame twice.
    WriteMove(inputs, InputWrapper::GetAxis);
    // The comparison is strict: a trigger at exactly 0.5 does not aim, one at 0.6 does.
    SetInput(inputs, InputType::Aim,
             AlwaysAim || InputWrapper::GetAxis("Aim") > TriggerPressed || InputWrapper::GetButton("Aim"));
    SetInput(inputs, InputType::Fire,
             InputWrapper::GetAxis("Fire") > TriggerPressed || InputWrapper::GetButton("Fire"));
    SetInput(inputs, InputType::Crouch, Input::GetKey(KeyCode::C) || InputWrapper::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, InputWrapper::GetButton("Walk"));
    // Written even when the button is up, so readers get a valid false and not their own fallback.
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, InputWrapper::GetButton("Sprint"));
}
