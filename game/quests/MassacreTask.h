#pragma once

#include "game/quests/BaseTask.h"

// Kill a number of people with a given weapon. Here its data fields.
class MassacreTask : public BaseTask
{
public:
    int WeaponItemID = 0; // the shop item of the forced weapon
    int RequiredVictimsCount = 50;

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("WeaponItemID", &MassacreTask::WeaponItemID)
            .Field("RequiredVictimsCount", &MassacreTask::RequiredVictimsCount);
    }
};
