#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

class Transform;

// Two short rays ahead of the hero, one from head height and one lower, tell whether a climbable wall
// is before him and whether its top edge lies between them. A wall lost for a few steps still counts,
// so a gap between two facades or a window does not drop him.
class ClimbingSensors : public Component
{
public:
    struct Reading
    {
        bool hasWall = false;
        bool shouldClimbToTop = false; // the bottom ray meets the wall, the top one passes over its edge
    };

    float RaycastLength = 1.0f;
    bool DrawDebug = false; // both ray origins as small green spheres in the debug view
    Ref<Transform> TopPoint;
    Ref<Transform> BottomPoint;
    Ref<Transform> playerTransform; // whose forward the rays follow; the body holding the sensors when unset
    std::string HookLayerMask = "Climbable"; // a named mask of the layer table
    int maxNoWallTick = 10;
    float disableTime = 1.0f;

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    Reading CheckWall();
    // After a jump off the wall: no wall for disableTime, so he does not grab the same wall at once.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }

    bool IsDisabled() const { return disabled; }
    bool PrevHasWall() const { return prevHasWall; }
    int Timer() const { return timer; }
    float LastCheckTime() const { return lastCheckTime; }

protected:
    void OnCreate() override;

private:
    bool prevHasWall = false;
    int timer = 0;
    bool disabled = false;
    float lastCheckTime = 0.0f;
    bool missingPointReported = false;
    std::uint32_t hookMask = 0;
    std::string resolvedMaskName; // the mask name hookMask was read for
};
