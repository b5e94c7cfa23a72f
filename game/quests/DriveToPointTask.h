#pragma once

#include "game/core/SerialVector3.h"
#include "game/quests/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

// Drive a matching vehicle to a point. Here its data fields.
class DriveToPointTask : public BaseTask
{
public:
    Vector3 PointPosition;
    VehicleList SpecificVehicleName = VehicleList::None; // None: any model
    float PointRadius = 0.0f;                            // the trigger radius, metres
    ::VehicleType VehicleType = ::VehicleType::Car;      // Any: every kind

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("PointPosition", &DriveToPointTask::PointPosition)
            .Field("SpecificVehicleName", &DriveToPointTask::SpecificVehicleName)
            .Field("PointRadius", &DriveToPointTask::PointRadius)
            .Field("VehicleType", &DriveToPointTask::VehicleType);
    }
};
