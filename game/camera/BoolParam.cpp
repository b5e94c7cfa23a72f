/*
 * Reads, writes and copies a camera switch; a blend ignores its factor and takes the end value
 * even at 0.
 */
#include "game/camera/BoolParam.h"

void BoolParam::Deserialize(const SerialValue& array)
{
    value = ReadBool(array, 1);
}

void BoolParam::Interpolate(const Param&, const Param& p1, float)
{
    value = ParamAs<BoolParam>(p1).value;
}

void BoolParam::Set(const Param& p)
{
    value = ParamAs<BoolParam>(p).value;
}

void BoolParam::WriteValues(SerialValue& array) const
{
    AppendBool(array, value);
}
