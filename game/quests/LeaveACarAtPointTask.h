#pragma once

#include "game/core/SerialVector3.h"
#include "game/quests/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

#include <string>

// Leave a matching vehicle at a point. Here its data fields.
class LeaveACarAtPointTask : public BaseTask
{
public:
    Vector3 PointPosition;
    VehicleList SpecificVehicleName = VehicleList::None; // None: any model
    ::VehicleType VehicleType = ::VehicleType::Car;      // Any: every kind
    float Range = 0.0f;        // how near the point the vehicle must be left, metres
    float PointRadius = 0.0f;  // the trigger radius, metres
    std::string AtPointDialog; // dialog played on arrival

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("PointPosition", &LeaveACarAtPointTask::PointPosition)
            .Field("SpecificVehicleName", &LeaveACarAtPointTask::SpecificVehicleName)
            .Field("VehicleType", &LeaveACarAtPointTask::VehicleType)
            .Field("Range", &LeaveACarAtPointTask::Range)
            .Field("PointRadius", &LeaveACarAtPointTask::PointRadius)
            .Field("AtPointDialog", &LeaveACarAtPointTask::AtPointDialog);
    }
};
