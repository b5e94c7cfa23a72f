#include "game/quests/FactionRelationReward.h"

#include "engine/core/FieldVisitor.h"

void FactionRelationReward::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Faction", Faction);
    visitor.Field("ChangeRelationValue", ChangeRelationValue);
}

const SerialRecordBinding<FactionRelationReward>& FactionRelationReward::SerialBinding()
{
    static SerialRecordBinding<FactionRelationReward> binding(
        "Game.GlobalComponent.Qwest.FactionRelationReward", false);
    static const bool registered =
        (binding.Field("Faction", &FactionRelationReward::Faction)
             .Field("ChangeRelationValue", &FactionRelationReward::ChangeRelationValue)
             .Register(),
         true);
    (void)registered;
    return binding;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<FactionRelationReward>::Type(), true);
} // namespace
