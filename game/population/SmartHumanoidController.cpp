#include "game/population/SmartHumanoidController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"

#include <algorithm>

static const bool smartHumanoidControllerType =
    ComponentTypes::Register<SmartHumanoidController>("SmartHumanoidController");

void SmartHumanoidController::Reflect(FieldVisitor& visitor)
{
    BaseControllerNPC::Reflect(visitor);
    visitor.Field("IsFCKingManiac", IsFCKingManiac);
}

namespace
{
void AddOnce(std::vector<Ref<HitEntity>>& list, HitEntity* target)
{
    auto same = [target](const Ref<HitEntity>& held) { return held.Get() == target; };
    if (std::none_of(list.begin(), list.end(), same))
        list.push_back(target);
}
} // namespace

void SmartHumanoidController::DeInit()
{
    personalTargets.clear();
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    backToDummyLogic = false;
    BaseControllerNPC::DeInit();
}

bool SmartHumanoidController::IsFriend(const HitEntity& target) const
{
    const BaseNPC* npc = CurrentControlledNpc();
    const BaseStatusNPC* status = npc ? npc->StatusNpc.Get() : nullptr;
    return status && FactionsManager::Exists() &&
           FactionsManager::Instance().GetRelations(status->Faction, target.Faction) == Relations::Friendly;
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* target)
{
    if (!IsInited() || !target || IsFriend(*target))
        return;
    AddOnce(personalTargets, target);
    AddTarget(target, false);
}

void SmartHumanoidController::AddTarget(HitEntity* target, bool toSecondary)
{
    if (!IsInited() || !target || IsFriend(*target))
        return;
    const BaseNPC* npc = CurrentControlledNpc();
    if (npc && (target == npc->StatusNpc.Get() || target->GetTransform().IsChildOf(npc->GetTransform())))
        return;
    AddOnce(toSecondary ? secondaryTargetInSightSensor : targetInSightSensor, target);
}

void SmartHumanoidController::InitBackToDummyLogic()
{
    if (IsInited())
        backToDummyLogic = true;
}
