/*
 * Casts two rays along one forward direction and turns their hits into a Reading, smoothing over
 * short losses of the wall. CheckWall keeps state between calls: the last result, its time and a
 * count of bridged misses. Results depend on regular calls, since a pause of over half a second
 * clears the last result. DisableSensorsForJumpOffTheWall blanks the readings until EnableSensors
 * runs.
 */
#include "game/character/ClimbingSensors.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/render/Debug.h"

static const bool climbingSensorsType = ComponentTypes::Register<ClimbingSensors>("ClimbingSensors");

namespace
{
constexpr float MemorySeconds = 0.5f; // a check older than this says nothing about the wall now
constexpr float DebugRadius = 0.1f;
} // namespace

void ClimbingSensors::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RaycastLength", RaycastLength);
    visitor.Field("DrawDebug", DrawDebug);
    visitor.Field("TopPoint", TopPoint);
    visitor.Field("BottomPoint", BottomPoint);
    visitor.Field("playerTransform", playerTransform);
    visitor.Field("HookLayerMask", HookLayerMask);
    visitor.Field("maxNoWallTick", maxNoWallTick);
    visitor.Field("disableTime", disableTime);
}

void ClimbingSensors::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // Invoke asks for this method by the same string, so the two names must change together.
    methods.Add("EnableSensors", &ClimbingSensors::EnableSensors);
}

void ClimbingSensors::OnCreate()
{
    if (!playerTransform.Get())
        if (Transform* parent = GetTransform().GetParent())
            playerTransform = parent;
}

ClimbingSensors::Reading ClimbingSensors::CheckWall()
{
    const float now = Time::CurrentTime();
    if (now - lastCheckTime > MemorySeconds)
        prevHasWall = false;
    if (disabled)
    {
        prevHasWall = false;
        return {};
    }
    const Transform* top = TopPoint.Get();
    const Transform* bottom = BottomPoint.Get();
    if (!top || !bottom)
    {
        if (!missingPointReported)
            Log::Error("ClimbingSensors on '", GetGameObject().GetName(),
                       "' lacks its top or bottom point: no wall is ever found");
        missingPointReported = true;
        return {};
    }
    // The mask is looked up again only when its name changes, so a new HookLayerMask takes effect
    // at the next check that gets this far.
    if (HookLayerMask != resolvedMaskName)
    {
        resolvedMaskName = HookLayerMask;
        hookMask = LayerTable::Project().NamedMask(HookLayerMask);
    }
    const Transform& facing = playerTransform.Get() ? *playerTransform.Get() : GetTransform();
    const Vector3 forward = facing.GetForward();
    const bool topHit = Physics::Raycast(top->GetPosition(), forward, RaycastLength, hookMask, false);
    const bool bottomHit = Physics::Raycast(bottom->GetPosition(), forward, RaycastLength, hookMask, false);
    if (DrawDebug)
    {
        Debug::DrawSphere(top->GetPosition(), DebugRadius, Color::Green);
        Debug::DrawSphere(bottom->GetPosition(), DebugRadius, Color::Green);
    }

    // A bridged miss changes hasWall alone, so at a top edge both fields can be true while the
    // grace lasts.
    Reading reading{topHit && bottomHit, bottomHit && !topHit};
    // The grace steps add up over the whole climb: finding the wall again does not give them back.
    if (!reading.hasWall && prevHasWall)
    {
        // With a limit of 10, ten misses raise timer to 10 and still report a wall; the eleventh
        // reports none and sets timer back to 0.
        if (timer < maxNoWallTick)
        {
            ++timer;
            reading.hasWall = true;
        }
        else
            timer = 0;
    }
    // The bridged result is stored, not the raw one; otherwise the second miss in a row would
    // already drop the wall.
    prevHasWall = reading.hasWall;
    lastCheckTime = now;
    return reading;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall()
{
    disabled = true;
    Invoke("EnableSensors", disableTime);
}
