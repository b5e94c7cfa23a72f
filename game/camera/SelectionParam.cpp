/*
 * Stores a chosen index at position 1 of the array and the choices from position 2 on. The array
 * ["Selection", 1, "Near", "Far"] gives index 1, and Choice then returns "Far".
 */
#include "game/camera/SelectionParam.h"

void SelectionParam::Deserialize(const SerialValue& array)
{
    index = ReadInt(array, 1);
    // Reading into a used parameter replaces its choices instead of adding to them.
    value.clear();
    for (std::size_t i = 2; i < array.Items().size(); ++i)
        value.push_back(ReadString(array, i));
}

void SelectionParam::Interpolate(const Param&, const Param& p1, float)
{
    index = ParamAs<SelectionParam>(p1).index;
}

void SelectionParam::Set(const Param& p)
{
    index = ParamAs<SelectionParam>(p).index;
}

// The index is not checked when read or set, so callers must handle null. The pointer leads into
// the list and lasts only until the list changes.
const std::string* SelectionParam::Choice() const
{
    if (index < 0 || static_cast<std::size_t>(index) >= value.size())
        return nullptr;
    return &value[static_cast<std::size_t>(index)];
}

void SelectionParam::WriteValues(SerialValue& array) const
{
    AppendInt(array, index);
    for (const std::string& choice : value)
        AppendString(array, choice);
}
