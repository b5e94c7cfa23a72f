#pragma once

#include "engine/core/Component.h"

// Clips everything below its object to its rectangle, for drawing and for pointers: a scroll view's
// viewport shows, and lets you press, only the part of its content inside it.
class RectMask final : public Component
{
};
