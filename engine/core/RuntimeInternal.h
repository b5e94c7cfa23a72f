#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>

// The frame loop's own parts inside a Runtime, for engine/core's object model alone (objects,
// components, scenes, the lifecycle and its tests): game code and the subsystems never need them,
// so Runtime.h does not publish them.
//
//   RuntimeInternal::GetLifecycle(runtime).RefreshActivation(object);
struct RuntimeInternal
{
    static Lifecycle& GetLifecycle(Runtime& runtime) { return *runtime.lifecycle; }
    static RoutineScheduler& GetRoutines(Runtime& runtime) { return *runtime.routines; }
    static TimedCalls& GetTimedCalls(Runtime& runtime) { return *runtime.timedCalls; }
    static HookSchedule& GetSchedule(Runtime& runtime, ScheduledHook hook)
    {
        return *runtime.schedules[static_cast<int>(hook)];
    }
    static uint64_t NextCreationSerial(Runtime& runtime) { return ++runtime.creationSerial; }
};
