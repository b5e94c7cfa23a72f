#pragma once

#include "game/core/SerialTraits.h"
#include "game/core/SerialValue.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The tagged JSON of stored values and data documents, over the engine's Json. A value declared as
// a general object always carries "$type" with its runtime type: appended as the last member of an
// object, or around anything else as {"$content":..., "$type":...}. Nested members are tagged only
// where their runtime type differs from the declared one. A shared record met again is written as
// {"$ref":"n"}, its first, whole appearance ending with "$id":"n". Numbers and strings follow the
// exact text rules below. Nothing recurses per nesting level, in either direction.
class TesselSerializier
{
public:
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // The compact text of a value declared as a general object.
    static std::string JSONSerialize(const SerialValue& value);
    template <typename T> static std::string JSONSerialize(const T& value)
    {
        return JSONSerialize(SerialTraits<T>::ToValue(value));
    }

    // Reads a general value; throws Error for text that is not JSON (empty text included) or does
    // not fit the type table. JSON null gives a null value.
    static SerialValue JSONDeserialize(std::string_view text);
    // Reads a value asked for as the given type: one without "$type" reads as that type.
    static SerialValue JSONDeserialize(std::string_view text, const SerialType& asked);
    // Reads a T; nothing for JSON null; throws Error as above, or when the value is no T.
    template <typename T> static std::optional<T> JSONDeserialize(std::string_view text)
    {
        SerialValue value = JSONDeserialize(text, SerialTraits<T>::Type());
        if (value.IsNull())
            return std::nullopt;
        T result{};
        if (!SerialTraits<T>::FromValue(value, result))
            throw Error("a value of type '" + (value.Type() ? value.Type()->name : std::string("null")) +
                        "' is not a " + SerialTraits<T>::Type().name);
        return result;
    }

    // Number rule for doubles: up to 15 significant digits; exponent form ("E", sign, at least
    // two digits) when the decimal exponent, after rounding, is below -5 or at least 15; ".0"
    // appended to a text with neither point nor exponent; NaN, Infinity, -Infinity as words.
    static std::string DoubleText(double value);
    // Floats: rounded to 7 significant digits first, then the double rule; the lowest and highest
    // finite floats and non-finite values skip the rounding.
    static std::string FloatText(float value);
    // Strings: per UTF-16 unit, above 127 as "\u" and four lowercase hex digits; quote and
    // backslash escaped; 7, 8, 9, 10, 12, 13 and 0 as \a \b \t \n \f \r \0; everything else
    // unchanged. Invalid UTF-8 is written as \ufffd.
    static void WriteString(std::string_view text, std::string& out);
};
