#include "game/population/SmartHumanoidController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/HitEntity.h"

#include <algorithm>

static const bool smartHumanoidControllerType =
    ComponentTypes::Register<SmartHumanoidController>("SmartHumanoidController");

void SmartHumanoidController::Reflect(FieldVisitor& visitor)
{
    BaseControllerNPC::Reflect(visitor);
    visitor.Field("IsFCKingManiac", IsFCKingManiac);
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* target)
{
    if (!IsInited() || !target)
        return;
    auto same = [target](const Ref<HitEntity>& held) { return held.Get() == target; };
    if (std::none_of(personalTargets.begin(), personalTargets.end(), same))
        personalTargets.push_back(target);
}

void SmartHumanoidController::InitBackToDummyLogic()
{
    if (IsInited())
        backToDummyLogic = true;
}
