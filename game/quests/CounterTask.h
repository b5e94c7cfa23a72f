#pragma once

#include "game/quests/BaseTask.h"

// Runs a stretch of tasks TaskChecksCount times through ReturnTask. Here its data fields.
class CounterTask : public BaseTask
{
public:
    int TaskChecksCount = 0;
    BaseTask* ReturnTask = nullptr; // the stretch's first task

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("TaskChecksCount", &CounterTask::TaskChecksCount)
            .Field("ReturnTask", &CounterTask::ReturnTask);
    }
};
