#pragma once

#include "game/quests/BaseTask.h"
#include "game/quests/SubUITask.h"

#include <vector>

// Equip an item after opening the shop's screens in order. Here its data fields.
class TrainingBuyItemTask : public BaseTask
{
public:
    int GameItemId = 0;
    std::vector<SubUITask> queueUiTasks;

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("GameItemId", &TrainingBuyItemTask::GameItemId)
            .Field("queueUiTasks", &TrainingBuyItemTask::queueUiTasks);
    }
};
