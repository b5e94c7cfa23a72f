#pragma once

#include "engine/core/Component.h"

// The AI driver that hunts the player in a police or NPC vehicle. So far it carries nobody: the seated
// driver it would let out is the vehicle's own dummy driver.
class Autopilot : public Component
{
public:
    // The vehicle stops for good and its crew gets out; with no crew aboard nothing happens.
    virtual void DropPassangers() {}
};
