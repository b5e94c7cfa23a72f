/*
 * Loads, blends, copies and writes a two-float parameter.
 */
#include "game/camera/Vector2Param.h"

#include "game/camera/CameraUtils.h"

void Vector2Param::Deserialize(const SerialValue& array)
{
    RequireCount(array, 3);
    // The numbers start at index 1, hence a count of 3 for two floats: an array holding 4 and 7 at
    // indices 1 and 2 gives (4, 7).
    value = ::Vector2(ReadFloat(array, 1), ReadFloat(array, 2));
}

void Vector2Param::Interpolate(const Param& p0, const Param& p1, float t)
{
    value = CameraUtils::Interpolation::LerpS2(ParamAs<Vector2Param>(p0).value,
                                               ParamAs<Vector2Param>(p1).value, t);
}

void Vector2Param::Set(const Param& p)
{
    value = ParamAs<Vector2Param>(p).value;
}

void Vector2Param::WriteValues(SerialValue& array) const
{
    AppendFloat(array, value.x);
    AppendFloat(array, value.y);
}
