#include "game/controls/ThirdPersonInput.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/controls/Controls.h"

#include <limits>

static const bool thirdPersonInputType = ComponentTypes::Register<ThirdPersonInput>("ThirdPersonInput");

void ThirdPersonInput::UpdateInput(InputManager::Channels& inputs)
{
    Vector2 rotate{Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName)};
    SetInput(inputs, InputType::Rotate, rotate);
    // With the look stick at rest, a locked mouse turns the view.
    if (rotate.SqrMagnitude() < std::numeric_limits<float>::min() && ::Input::IsCursorLocked())
        SetInput(inputs, InputType::Rotate,
                 Vector2{Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)});
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));
    padFilter.AddSample({Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)});
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    SetInput(inputs, InputType::MeleeArm, Controls::GetButton(JabName));
    SetInput(inputs, InputType::MeleeFoot, Controls::GetButton(CrossName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
}
