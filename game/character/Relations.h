#pragma once

// How two sides stand toward each other.
enum class Relations
{
    Friendly = 0,
    Neutral = 1,
    Hostile = 2,
};
