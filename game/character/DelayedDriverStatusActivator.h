#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>

class DriverStatus;
class GameObject;

// Shows a hidden driver status after a delay, as when a motorcycle's rider is still being thrown off
// the seat the player takes. The status may go back to its pool, or out again to someone else, in
// the meantime: then it is not this seat any more and stays as it is.
class DelayedDriverStatusActivator : public Component
{
public:
    // Starts the delay on the host's activator, made there on first use.
    static void Schedule(GameObject& host, DriverStatus& status, float delay);

private:
    Routine ShowLater(Ref<DriverStatus> status, std::uint32_t take, float delay);
};
