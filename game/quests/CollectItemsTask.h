#pragma once

#include "game/character/Faction.h"
#include "game/economy/QwestPickupType.h"
#include "game/quests/BaseTask.h"

#include <string>

// Collect quest items dropped by members of a faction. Here its data fields.
class CollectItemsTask : public BaseTask
{
public:
    int InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction::NoneFaction; // whose deaths drop the items
    int MarksCount = 0;
    std::string MarksTypeNPC;    // the marks' kind over the faction's members
    std::string MarksTypePickUp; // the marks' kind over the dropped items

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("InitialCountToCollect", &CollectItemsTask::InitialCountToCollect)
            .Field("PickupType", &CollectItemsTask::PickupType)
            .Field("TargetFaction", &CollectItemsTask::TargetFaction)
            .Field("MarksCount", &CollectItemsTask::MarksCount)
            .Field("MarksTypeNPC", &CollectItemsTask::MarksTypeNPC)
            .Field("MarksTypePickUp", &CollectItemsTask::MarksTypePickUp);
    }
};
