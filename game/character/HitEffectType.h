#pragma once

// Which particles appear where an entity is struck.
enum class HitEffectType
{
    Blood = 0,
    Sparks = 1,
};
