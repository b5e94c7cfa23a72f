/*
 * Keeps one text at index 1 of the array; a blend ignores t, so even t = 0 takes p1's text.
 */
#include "game/camera/StringParam.h"

void StringParam::Deserialize(const SerialValue& array)
{
    value = ReadString(array, 1);
}

void StringParam::Interpolate(const Param&, const Param& p1, float)
{
    value = ParamAs<StringParam>(p1).value;
}

void StringParam::Set(const Param& p)
{
    value = ParamAs<StringParam>(p).value;
}

void StringParam::WriteValues(SerialValue& array) const
{
    AppendString(array, value);
}
