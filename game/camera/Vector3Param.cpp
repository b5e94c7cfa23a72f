/*
 * Loads, blends, copies and writes a three-float parameter, the counterpart of Vector2Param.
 */
#include "game/camera/Vector3Param.h"

#include "game/camera/CameraUtils.h"

void Vector3Param::Deserialize(const SerialValue& array)
{
    RequireCount(array, 4);
    value = ::Vector3(ReadFloat(array, 1), ReadFloat(array, 2), ReadFloat(array, 3));
}

void Vector3Param::Interpolate(const Param& p0, const Param& p1, float t)
{
    value = CameraUtils::Interpolation::LerpS2(ParamAs<Vector3Param>(p0).value,
                                               ParamAs<Vector3Param>(p1).value, t);
}

void Vector3Param::Set(const Param& p)
{
    value = ParamAs<Vector3Param>(p).value;
}

void Vector3Param::WriteValues(SerialValue& array) const
{
    // Appended in the order Deserialize reads indices 1 to 3; reordering one side alone would swap
    // components on a save and reload.
    AppendFloat(array, value.x);
    AppendFloat(array, value.y);
    AppendFloat(array, value.z);
}
