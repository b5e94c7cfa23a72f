#pragma once

#include "game/character/HitEntity.h"

// The hero: the hurtable entity the player drives.
class Player : public HitEntity
{
};
