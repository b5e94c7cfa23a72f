#pragma once

#include "game/quests/BaseTask.h"

// Buy a shop item. Here its data fields.
class BuyGameItemTask : public BaseTask
{
public:
    int ItemID = 0;
    int AddMoneyBeforeStartTask = 0; // a deposit paid at the start, taken back on failure
    bool InGems = false;             // the deposit is in gems

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("ItemID", &BuyGameItemTask::ItemID)
            .Field("AddMoneyBeforeStartTask", &BuyGameItemTask::AddMoneyBeforeStartTask)
            .Field("InGems", &BuyGameItemTask::InGems);
    }
};
