#pragma once

#include "engine/core/Component.h"

// The AI at the wheel of a civilian traffic car, pooled and parented under the car it drives. A car
// that carries one is the traffic's to despawn, and the player taking the car sends it back.
class TrafficDriver : public Component
{
};
