#include "game/population/SimpleHumanoidController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/population/BaseNPC.h"

static const bool simpleHumanoidControllerType =
    ComponentTypes::Register<SimpleHumanoidController>("SimpleHumanoidController");

void SimpleHumanoidController::Init(BaseNPC& controlledNPC)
{
    BaseControllerNPC::Init(controlledNPC);
    MovePoint = controlledNPC.GetTransform().GetPosition();
}
