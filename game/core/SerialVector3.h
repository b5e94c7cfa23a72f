#pragma once

#include "engine/math/Vector3.h"
#include "game/core/SerialTraits.h"

// A position of the data documents: a record with the members "x", "y" and "z".
template <> struct SerialTraits<Vector3>
{
    static const SerialType& Type();
    static SerialValue ToValue(const Vector3& value);
    static bool FromValue(const SerialValue& value, Vector3& out);
};
