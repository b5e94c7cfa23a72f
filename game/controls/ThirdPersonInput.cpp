/*
 * Copies the named controls into the input channels on each call. Rotation and movement go through
 * the WriteRotate and WriteMove helpers, while the other channels each take the state of one
 * button.
 */
#include "game/controls/ThirdPersonInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/controls/Controls.h"

static const bool thirdPersonInputType = ComponentTypes::Register<ThirdPersonInput>("ThirdPersonInput");

void ThirdPersonInput::UpdateInput(InputManager::Channels& inputs)
{
    // The reader function itself is passed, so the helper fetches its axes from Controls and not
    // from another source.
    WriteRotate(inputs, Controls::GetAxis);
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));
    WriteMove(inputs, Controls::GetAxis);
    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    // Names and channels differ here: "Jab" feeds the arm attack and "Cross" the foot attack.
    SetInput(inputs, InputType::MeleeArm, Controls::GetButton(JabName));
    SetInput(inputs, InputType::MeleeFoot, Controls::GetButton(CrossName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
}
