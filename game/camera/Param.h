#pragma once

#include "game/camera/ConfigValue.h"
#include "game/core/SerialValue.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// One parameter of a camera configuration mode. Its document form is a general array: the kind's
// name, then its values, each tagged with its own type.
class Param
{
public:
    // A parameter array that no kind can read: an unknown kind name, too few or mistyped values.
    class FormatError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~Param() = default;

    virtual ConfigValue Type() const = 0;
    SerialValue Serialize() const;
    // Fills this parameter from a document array (the kind name first); throws FormatError.
    virtual void Deserialize(const SerialValue& array) = 0;
    // This parameter becomes the blend of p0 and p1 by t; both are of this kind.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    // Copies p's value fields into this one (a selection's index only).
    virtual void Set(const Param& p) = 0;
    virtual std::unique_ptr<Param> Clone() const = 0;

    // A new parameter of the kind a document array names; throws FormatError.
    static std::unique_ptr<Param> FromDocument(const SerialValue& array);
    static const char* KindName(ConfigValue kind);
    static std::optional<ConfigValue> KindOf(std::string_view name);

protected:
    virtual void WriteValues(SerialValue& array) const = 0;

    // Document values, each wrapped with its type.
    static void AppendFloat(SerialValue& array, float value);
    static void AppendBool(SerialValue& array, bool value);
    static void AppendInt(SerialValue& array, int value);
    static void AppendString(SerialValue& array, const std::string& value);
    static float ReadFloat(const SerialValue& array, std::size_t index);
    static bool ReadBool(const SerialValue& array, std::size_t index);
    static int ReadInt(const SerialValue& array, std::size_t index);
    static std::string ReadString(const SerialValue& array, std::size_t index);
    static void RequireCount(const SerialValue& array, std::size_t count);
};

// The parameter as its own kind; a different kind is a bug of the caller's table (the store's type error).
template <typename T> const T& ParamAs(const Param& param)
{
    if (const T* typed = dynamic_cast<const T*>(&param))
        return *typed;
    throw std::invalid_argument(std::string("camera configuration parameter of kind '") +
                                Param::KindName(param.Type()) + "' read as another kind");
}

template <typename T> T& ParamAs(Param& param)
{
    return const_cast<T&>(ParamAs<T>(static_cast<const Param&>(param)));
}
