#pragma once

#include "engine/core/Component.h"

// The base of every pickup lying in the world: money, health, ammunition, collection items.
class PickUp : public Component
{
};
