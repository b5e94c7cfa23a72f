#pragma once

#include "engine/core/Component.h"

// Marks an object the camera sees through: never collided with, faded while it blocks the view.
class TransparentCollision : public Component
{
};
