#include "game/camera/SimpleCollision.h"

#include "engine/physics/Physics.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/Config.h"

float SimpleCollision::Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance)
{
    const float tolerance = config.GetFloat(CollisionKeys::RaycastTolerance);
    std::vector<RaycastHit> hits = Physics::RaycastAll(viewPoint, -viewDirection, distance + tolerance);
    SortByDistance(hits);
    return Resolve(hits, distance, tolerance);
}
