/*
 * Finds a road crossing in the city's layout once, on creation, and keeps the camera aimed at it
 * from an orbit. Yaw and Elevation hold the whole state of the view: Orbit changes them and Place
 * works out the camera's position from them. OnUpdate feeds Orbit from the arrow keys and flips
 * two debug displays.
 */
#include "game/debug/TrafficDemoCamera.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/city/CityBuilder.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"

#include <cmath>
#include <limits>

static const bool trafficDemoCameraType = ComponentTypes::Register<TrafficDemoCamera>("TrafficDemoCamera");

void TrafficDemoCamera::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Yaw", Yaw);
    visitor.Field("Elevation", Elevation);
}

int TrafficDemoCamera::GetExecutionPriority() const
{
    return -800;
}

void TrafficDemoCamera::OnCreate()
{
    const CityBuilder* city = GetGameObject().GetScene().FindObjectOfType<CityBuilder>();
    const Marker* start = city ? city->GetLayout().FindMarker("PlayerStart") : nullptr;
    if (!start)
    {
        Log::Error("TrafficDemoCamera: no city with a \"PlayerStart\" marker; the view stays where it is");
        return;
    }
    float best = std::numeric_limits<float>::max();
    for (const RoadNode& node : city->GetLayout().roadNodes)
    {
        const float distance = Vector3::Distance(node.position, start->position);
        // Bends and dead ends have fewer than three segments and are passed over. Of two crossings
        // equally near, the first in the list stays, as the comparison is strict.
        if (node.segments.size() >= 3 && distance < best)
        {
            best = distance;
            crossing = node.position;
        }
    }
    Place();
}

void TrafficDemoCamera::Orbit(float yawDegrees, float elevationDegrees)
{
    // Yaw wraps round: 330 plus 90 gives 60.
    Yaw = Mathf::Repeat(Yaw + yawDegrees, 360.0f);
    // The limits keep Place away from 0 degrees, where the distance would be infinite, and from
    // 90, where yaw would no longer move the camera.
    Elevation = Mathf::Clamp(Elevation + elevationDegrees, MinElevation, MaxElevation);
    Place();
}

void TrafficDemoCamera::OnUpdate()
{
    // Unscaled time lets the view orbit at the same speed when game time is slowed or stopped.
    const float step = OrbitSpeed * Time::UnscaledDeltaTime();
    const float yaw = (Input::GetKey(KeyCode::RightArrow) ? step : 0.0f) -
                      (Input::GetKey(KeyCode::LeftArrow) ? step : 0.0f);
    const float up =
        (Input::GetKey(KeyCode::UpArrow) ? step : 0.0f) - (Input::GetKey(KeyCode::DownArrow) ? step : 0.0f);
    if (yaw != 0.0f || up != 0.0f)
        Orbit(yaw, up);
    if (Input::GetKeyDown(KeyCode::I) && TrafficManager::Exists())
        TrafficManager::Instance().DebugShowLines = !TrafficManager::Instance().DebugShowLines;
    if (Input::GetKeyDown(KeyCode::Y))
        TrafficLight::IsDebug = !TrafficLight::IsDebug;
}

void TrafficDemoCamera::Place()
{
    // The height stays 25 m; the elevation sets how far off the crossing the camera stands.
    const float radians = Elevation * Mathf::Deg2Rad;
    // At 40 degrees this is 25 / 0.839, about 29.8 m; at 89 it shrinks to about 0.4 m.
    const float across = Height / std::tan(radians);
    const float yaw = Yaw * Mathf::Deg2Rad;
    const Vector3 position = crossing + Vector3(-std::sin(yaw) * across, Height, -std::cos(yaw) * across);
    GetTransform().SetPosition(position);
    // Comes after the move, as the direction depends on where the camera stands.
    GetTransform().LookAt(crossing);
}
