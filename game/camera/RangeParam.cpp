/*
 * Reads, writes, blends and copies a number together with its slider bounds. The three floats sit
 * at indexes 1 to 3 in the order value, min, max, which Deserialize and WriteValues must both
 * keep.
 */
#include "game/camera/RangeParam.h"

#include "game/camera/CameraUtils.h"

using CameraUtils::Interpolation;

void RangeParam::Deserialize(const SerialValue& array)
{
    RequireCount(array, 4);
    value = ReadFloat(array, 1);
    min = ReadFloat(array, 2);
    max = ReadFloat(array, 3);
}

// Each field is computed from the same field of the two sources alone, so this parameter may
// itself be p0 or p1.
void RangeParam::Interpolate(const Param& p0, const Param& p1, float t)
{
    const RangeParam& from = ParamAs<RangeParam>(p0);
    const RangeParam& to = ParamAs<RangeParam>(p1);
    value = Interpolation::LerpS2(from.value, to.value, t);
    min = Interpolation::LerpS2(from.min, to.min, t);
    max = Interpolation::LerpS2(from.max, to.max, t);
}

void RangeParam::Set(const Param& p)
{
    const RangeParam& from = ParamAs<RangeParam>(p);
    value = from.value;
    min = from.min;
    max = from.max;
}

void RangeParam::WriteValues(SerialValue& array) const
{
    AppendFloat(array, value);
    AppendFloat(array, min);
    AppendFloat(array, max);
}
