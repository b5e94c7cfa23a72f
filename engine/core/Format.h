#pragma once

#include "engine/core/Clock.h"

#include <span>
#include <string>
#include <string_view>

// Numbers, flags and dates as the game writes them on screen and in logs.
//
// Floats are first rounded to 7 significant digits (all a float reliably holds), so 0.3f * 100 prints
// "30", not "30.0000011920929". Every rounding step rounds halves away from zero.

// The general form: 7 significant digits, trailing zeros dropped, exponent form ("1E+07", "1.5E-06")
// when the decimal exponent is below -4 (0.0001 stays plain, 0.00001 is "1E-05") or at least 7. "NaN",
// "Infinity", "-Infinity". Negative zero writes "0".
std::string FloatToText(float value);
// The same rule for a double with a chosen number of significant digits (1 to 17).
std::string FormatGeneral(double value, int significantDigits);

// Fixed decimals ("F0", "F2"): 2.5f with 0 decimals gives "3". A result that rounds to zero has no sign.
std::string FormatFixed(float value, int decimals);

// A picture of the digits: '0' is a digit always written, '#' a digit written only when it counts.
// "0.000" → "3.142", "00" → "07", "#" → "" for 0, "#.##" → "2.5", "0.#" → "0". Other text is refused
// with a logged error and the value written by FloatToText.
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(int value, std::string_view pattern);

const char* BoolToText(bool value); // "True" / "False"

// Date patterns: yyyy, yy, MM, M, dd, d, HH, H (24-hour), hh, h (12-hour, 01-12), mm, m, ss, s, fff;
// every other character is copied. "yyyy-MM-dd_HH-mm-ss" → "2026-03-05_14-07-09".
std::string FormatDateTime(const DateTime& time, std::string_view pattern);

// A closed table of an enumeration's names, declared once next to the enumeration:
//   constexpr EnumName<Scenes> SceneNames[] = {{Scenes::Menu, "Menu"}, {Scenes::Game, "Game"}};
template <typename E> struct EnumName
{
    E value;
    const char* name;
};

// The value's name; the number as text when the table has none.
template <typename E, std::size_t N> std::string EnumToName(const EnumName<E> (&table)[N], E value)
{
    for (const EnumName<E>& entry : std::span(table))
        if (entry.value == value)
            return entry.name;
    return std::to_string(static_cast<long long>(value));
}

// The value named exactly (case matters); false, value unchanged, for an unknown name.
template <typename E, std::size_t N>
bool EnumFromName(const EnumName<E> (&table)[N], std::string_view name, E& value)
{
    for (const EnumName<E>& entry : std::span(table))
        if (name == entry.name)
        {
            value = entry.value;
            return true;
        }
    return false;
}
