#pragma once

#include "game/quests/BaseTask.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleType.h"

#include <string>

// Get into a matching vehicle. Here its data fields.
class StealAVehicleTask : public BaseTask
{
public:
    VehicleList SpecificVehicleName = VehicleList::None; // None: any model
    ::VehicleType VehicleType = ::VehicleType::Car;      // Any: every kind
    int countVisualMarks = 0;                            // marks over the nearest matching vehicles
    std::string markVisualType;                          // the marks' kind

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("SpecificVehicleName", &StealAVehicleTask::SpecificVehicleName)
            .Field("VehicleType", &StealAVehicleTask::VehicleType)
            .Field("countVisualMarks", &StealAVehicleTask::countVisualMarks)
            .Field("markVisualType", &StealAVehicleTask::markVisualType);
    }
};
