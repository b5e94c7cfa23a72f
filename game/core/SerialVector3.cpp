#include "game/core/SerialVector3.h"

namespace
{
const SerialRecordBinding<Vector3>& Binding()
{
    static SerialRecordBinding<Vector3> binding("Herocity.Vector3", false);
    static const bool registered =
        (binding.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z).Register(), true);
    (void)registered;
    return binding;
}

// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (Binding(), true);
} // namespace

const SerialType& SerialTraits<Vector3>::Type()
{
    return Binding().Type();
}

SerialValue SerialTraits<Vector3>::ToValue(const Vector3& value)
{
    return Binding().ToValue(value);
}

bool SerialTraits<Vector3>::FromValue(const SerialValue& value, Vector3& out)
{
    return Binding().FromValue(value, out);
}
