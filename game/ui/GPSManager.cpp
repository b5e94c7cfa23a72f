#include "game/ui/GPSManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool gpsManagerType = ComponentTypes::Register<GPSManager>("GPSManager");

GPSManager* GPSManager::Instance()
{
    return FindInstance<GPSManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull});
}

void GPSManager::Init(const std::vector<RoadPoint*>& points)
{
    roadPoints = points;
}
