/*
 * Turns camera parameters into document arrays and back. An array starts with the kind's name at
 * index 0, and the values that the kind's WriteValues appends follow from index 1. Reading goes
 * the other way: FromDocument looks the name up, makes an empty parameter of that kind and lets
 * its Deserialize pull the values out through the Read helpers. Those helpers share one bounds
 * check, and a bad document surfaces as a FormatError.
 */
#include "game/camera/Param.h"

#include "game/camera/BoolParam.h"
#include "game/camera/RangeParam.h"
#include "game/camera/SelectionParam.h"
#include "game/camera/StringParam.h"
#include "game/camera/Vector2Param.h"
#include "game/camera/Vector3Param.h"
#include "game/core/SerialTraits.h"

#include <cmath>
#include <limits>

namespace
{

// Indexed by the numeric value of ConfigValue in both directions, so the order must follow the
// enum. The names are also what documents hold: renaming one makes existing documents unreadable.
const char* const KindNames[] = {"Bool", "Range", "Vector3", "Vector2", "String", "Selection"};

// The checked access behind the Read helpers and RequireCount. Asking for index 3 of an array of 3
// throws with "holds 3 values, the kind needs at least 4".
const SerialValue& Item(const SerialValue& array, std::size_t index)
{
    if (index >= array.Items().size())
        throw Param::FormatError("parameter array holds " + std::to_string(array.Items().size()) +
                                 " values, the kind needs at least " + std::to_string(index + 1));
    return array.Items()[index];
}

} // namespace

SerialValue Param::Serialize() const
{
    SerialTypeRegistry& types = SerialTypeRegistry::Instance();
    SerialValue array = SerialValue::Array(types.ArrayOf(types.General()));
    // The name goes in before the values, because FromDocument picks the kind from index 0 and the
    // Deserialize methods count from 1.
    AppendString(array, KindName(Type()));
    WriteValues(array);
    return array;
}

std::unique_ptr<Param> Param::FromDocument(const SerialValue& array)
{
    // Types are compared by address, which relies on the registry handing out one object per array
    // type.
    if (array.Type() != &SerialTypeRegistry::Instance().ArrayOf(SerialTypeRegistry::Instance().General()))
        throw FormatError("a parameter is not an array of values");
    const std::string name = ReadString(array, 0);
    const std::optional<ConfigValue> kind = KindOf(name);
    if (!kind)
        throw FormatError("'" + name + "' is no parameter kind");
    std::unique_ptr<Param> param;
    switch (*kind)
    {
    case ConfigValue::Bool:
        param = std::make_unique<BoolParam>();
        break;
    case ConfigValue::Range:
        param = std::make_unique<RangeParam>();
        break;
    case ConfigValue::Vector3:
        param = std::make_unique<Vector3Param>();
        break;
    case ConfigValue::Vector2:
        param = std::make_unique<Vector2Param>();
        break;
    case ConfigValue::String:
        param = std::make_unique<StringParam>();
        break;
    case ConfigValue::Selection:
        param = std::make_unique<SelectionParam>();
        break;
    }
    // A FormatError thrown here passes to the caller, and the half-filled parameter is freed with
    // its unique_ptr.
    param->Deserialize(array);
    return param;
}

const char* Param::KindName(ConfigValue kind)
{
    return KindNames[static_cast<int>(kind)];
}

// The match is exact, including case: "Range" is found, "range" gives nullopt. The bound of 6 must
// grow with KindNames.
std::optional<ConfigValue> Param::KindOf(std::string_view name)
{
    for (int kind = 0; kind < 6; ++kind)
        if (name == KindNames[kind])
            return static_cast<ConfigValue>(kind);
    return std::nullopt;
}

void Param::AppendFloat(SerialValue& array, float value)
{
    array.Items().push_back(SerialTraits<float>::ToValue(value));
}

void Param::AppendBool(SerialValue& array, bool value)
{
    array.Items().push_back(SerialTraits<bool>::ToValue(value));
}

void Param::AppendInt(SerialValue& array, int value)
{
    array.Items().push_back(SerialTraits<std::int32_t>::ToValue(value));
}

void Param::AppendString(SerialValue& array, const std::string& value)
{
    array.Items().push_back(SerialTraits<std::string>::ToValue(value));
}

float Param::ReadFloat(const SerialValue& array, std::size_t index)
{
    const SerialValue& item = Item(array, index);
    // A hand-written document may give a whole number where a float is meant.
    if (const auto* number = std::get_if<float>(&item.GetPlain()); number && !item.IsNull())
        return *number;
    // An item marked null is refused in each of these branches, even if its plain slot holds a
    // number.
    if (const auto* number = std::get_if<double>(&item.GetPlain()); number && !item.IsNull())
        return static_cast<float>(*number);
    if (const auto* number = std::get_if<std::int32_t>(&item.GetPlain()); number && !item.IsNull())
        return static_cast<float>(*number);
    if (const auto* number = std::get_if<std::int64_t>(&item.GetPlain()); number && !item.IsNull())
        return static_cast<float>(*number);
    throw FormatError("value " + std::to_string(index) + " is no number");
}

bool Param::ReadBool(const SerialValue& array, std::size_t index)
{
    const SerialValue& item = Item(array, index);
    bool value = false;
    if (!SerialTraits<bool>::FromValue(item, value))
        throw FormatError("value " + std::to_string(index) + " is no bool");
    return value;
}

// Takes an int32 directly, so large values stay exact, and otherwise accepts a number of another
// type if it is whole: 3.0 reads as 3, while 2.5 throws.
int Param::ReadInt(const SerialValue& array, std::size_t index)
{
    const SerialValue& item = Item(array, index);
    std::int32_t value = 0;
    if (SerialTraits<std::int32_t>::FromValue(item, value))
        return value;
    const float number = ReadFloat(array, index);
    // The comparison is negated so that NaN fails it too. The limit of 1e9 keeps the cast below
    // within the range of int.
    if (!(std::fabs(number) < 1e9f) || number != std::trunc(number))
        throw FormatError("value " + std::to_string(index) + " is no whole number");
    return static_cast<int>(number);
}

std::string Param::ReadString(const SerialValue& array, std::size_t index)
{
    const SerialValue& item = Item(array, index);
    std::string value;
    if (!SerialTraits<std::string>::FromValue(item, value))
        throw FormatError("value " + std::to_string(index) + " is no text");
    return value;
}

// Lets a kind refuse a short array before it changes any field. The count includes the kind name
// and must be at least 1, since 0 would wrap round to the largest index.
void Param::RequireCount(const SerialValue& array, std::size_t count)
{
    Item(array, count - 1);
}
