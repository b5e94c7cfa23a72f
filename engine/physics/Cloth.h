#pragma once

#include "engine/core/Component.h"

// Stands in for simulated cloth (capes, flags): the game only switches it on and off, and a body of
// cloth is not worth its cost here. Nothing but the enabled flag.
class Cloth : public Component
{
};
