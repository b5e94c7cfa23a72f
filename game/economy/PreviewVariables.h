#pragma once

#include "engine/math/Vector3.h"
#include "game/economy/PrevewAnimationController.h"
#include "game/economy/PreviewPositions.h"

#include <string>

class FieldVisitor;

// How the shop's preview room shows an item.
struct PreviewVariables
{
    std::string PreviewModel; // template name: held by the figure for a weapon, else placed on its own
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0.0f; // metres back from the spot along the view
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    Vector3 PositionOffset;
    PrevewAnimationController::PreviewAnimType PreviewAnimation =
        PrevewAnimationController::PreviewAnimType::Idle;

    void Reflect(FieldVisitor& visitor);
};
