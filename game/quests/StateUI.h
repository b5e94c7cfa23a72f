#pragma once

#include "game/core/SerialTraits.h"

// The controls a training step highlights. The data spells the second member with a Cyrillic
// capital A (U+0410); the C++ name is plain ASCII.
enum class StateUI
{
    Move = 0,
    Attack = 1,
    SuperKick = 2,
    JosticAim = 3,
    JosticMove = 4,
};

template <> struct SerialTraits<StateUI> : SerialEnumTraits<StateUI>
{
    static const SerialType& Type();
};
