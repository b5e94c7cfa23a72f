#pragma once

#include "engine/core/Component.h"

// Marks the hero's collider: quest zones tell the hero's contacts by it.
class CharacterSource : public Component
{
};
