#pragma once

#include "game/core/SerialVector3.h"
#include "game/quests/BaseTask.h"

// Defeat the boss inside its zone. Here its data fields.
class BossTask : public BaseTask
{
public:
    Vector3 PointPosition;
    float PointRadius = 0.0f; // the zone's radius, metres

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("PointPosition", &BossTask::PointPosition).Field("PointRadius", &BossTask::PointRadius);
    }
};
