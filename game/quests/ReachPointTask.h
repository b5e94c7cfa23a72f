#pragma once

#include "game/core/SerialVector3.h"
#include "game/quests/BaseTask.h"

// Reach a point on foot. Here its data fields.
class ReachPointTask : public BaseTask
{
public:
    Vector3 PointPosition;
    float AdditionalPointRadius = 0.0f; // the point is scaled by this + 1

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("PointPosition", &ReachPointTask::PointPosition)
            .Field("AdditionalPointRadius", &ReachPointTask::AdditionalPointRadius);
    }
};
