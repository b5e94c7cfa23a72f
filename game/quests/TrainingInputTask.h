#pragma once

#include "game/quests/BaseTask.h"
#include "game/quests/StateUI.h"
#include "game/quests/TestAxis.h"

#include <vector>

// Use the given controls for their hold times. Here its data fields.
class TrainingInputTask : public BaseTask
{
public:
    std::vector<TestAxis> TestableAxis;
    std::vector<StateUI> UIelements; // highlighted by the training tools; no step reads it

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("TestableAxis", &TrainingInputTask::TestableAxis)
            .Field("UIelements", &TrainingInputTask::UIelements);
    }
};
