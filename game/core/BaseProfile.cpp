/*
 * Keeps settings and progress as serialized text under prefixed keys in the shared store, and
 * converts what it reads to the type a caller asks for. Read turns stored text into a typed value
 * or nothing. Convert then decides by kind whether that value can become the target, and a null
 * SerialValue is its sign that it cannot. An array is one entry for its length and one for each
 * element, all reached through the same key functions.
 */
#include "game/core/BaseProfile.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/core/ProgressResets.h"
#include "game/core/SystemSettingsList.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
constexpr std::string_view SkipTrainingKey = "SkipTraining";

// Registered during static initialisation, so that a progress reset through RunAll also clears
// this value.
const bool skipTrainingReset = ProgressResets::Game().Register(
    ProgressPart::SkipTraining, "BaseProfile", [] { BaseProfile::ClearValue(SkipTrainingKey); });

// The stored key is the setting's listed name, so changing a name there would leave the saved
// value behind under the old key.
std::string SettingKey(SystemSettingsList setting)
{
    return EnumToName(SystemSettingsListNames, setting);
}

// A number taken from a plain value or an enumeration: whole, or floating.
struct Number
{
    // Tells which of the two fields below holds the value; the other stays zero.
    bool whole = true;
    std::int64_t integer = 0;
    double floating = 0.0;
};

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A string converts to a number only when all of it, blanks around aside, spells one of the
// target's kind: "12" is an int, "1.5" is not.
std::optional<Number> NumberFromText(std::string_view text, bool whole)
{
    text = Trimmed(text);
    // from_chars takes a leading minus but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number number;
    number.whole = whole;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit and reports a number out of range
    // as an error. Reading "1.5" as whole stops at the dot, short of the end, and the check below
    // then refuses it.
    auto [stop, error] = whole ? std::from_chars(text.data(), end, number.integer)
                               : std::from_chars(text.data(), end, number.floating);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

// Only text can fail to give a number, and wholeText matters only for text. ConvertedPlain relies
// on this when it uses the result unchecked for a bool.
std::optional<Number> NumberOf(const SerialValue& value, bool wholeText)
{
    if (value.Type()->kind == SerialKind::Enum)
        return Number{true, value.EnumValue(), 0.0};
    struct Visitor
    {
        bool wholeText;
        std::optional<Number> operator()(bool flag) const { return Number{true, flag ? 1 : 0, 0.0}; }
        std::optional<Number> operator()(std::int32_t integer) const { return Number{true, integer, 0.0}; }
        std::optional<Number> operator()(std::int64_t integer) const { return Number{true, integer, 0.0}; }
        std::optional<Number> operator()(float floating) const { return Number{false, 0, floating}; }
        std::optional<Number> operator()(double floating) const { return Number{false, 0, floating}; }
        std::optional<Number> operator()(const std::string& text) const
        {
            return NumberFromText(text, wholeText);
        }
    };
    return std::visit(Visitor{wholeText}, value.GetPlain());
}

// Gives nothing when the value lies outside the two bounds, both of which are allowed. A floating
// value is rounded first, so 2.5 becomes 2 and 3.5 becomes 4.
std::optional<std::int64_t> WholeNumber(const Number& number, std::int64_t lowest, std::int64_t highest)
{
    std::int64_t integer = number.integer;
    if (!number.whole)
    {
        // 2^63 as a double: the first value past the 64-bit range.
        constexpr double Limit = 9223372036854775808.0;
        double rounded = std::nearbyint(number.floating); // halves to even
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well. Casting a value outside the range would be undefined. The lower limit is itself a
        // valid 64-bit integer, while the upper one is not.
        if (!(rounded >= -Limit && rounded < Limit))
            return std::nullopt;
        integer = static_cast<std::int64_t>(rounded);
    }
    if (integer < lowest || integer > highest)
        return std::nullopt;
    return integer;
}

// Takes only the two words, in any letter case and with blanks around them; "1" gives nothing.
// Only the text is lowered, so the words compared with must be in lower case.
std::optional<bool> BoolFromText(std::string_view text)
{
    text = Trimmed(text);
    auto equals = [text](std::string_view word) {
        if (text.size() != word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
                return false;
        return true;
    };
    if (equals("true"))
        return true;
    if (equals("false"))
        return false;
    return std::nullopt;
}

std::string TextOf(const SerialValue& value)
{
    if (value.Type()->kind == SerialKind::Enum)
    {
        const char* name = value.Type()->MemberName(value.EnumValue());
        // An enumeration value that matches no member is written as its number.
        return name ? name : std::to_string(value.EnumValue());
    }
    struct Visitor
    {
        std::string operator()(bool flag) const { return BoolToText(flag); }
        std::string operator()(std::int32_t integer) const { return std::to_string(integer); }
        std::string operator()(std::int64_t integer) const { return std::to_string(integer); }
        std::string operator()(float floating) const { return FloatToText(floating); }
        std::string operator()(double floating) const
        {
            // Some doubles need 17 digits to come back exactly, so one turned into text here may
            // differ slightly when read again.
            constexpr int DoubleDigits = 15;
            return FormatGeneral(floating, DoubleDigits);
        }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, value.GetPlain());
}

// String and bool targets are settled first because they have their own rules for text. The
// numeric targets share one path: get a number, then fit it to the target's range.
SerialValue ConvertedPlain(const SerialValue& value, const SerialType& target)
{
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    if (target.plain == PlainKind::String)
        return SerialValue(target, TextOf(value));
    if (target.plain == PlainKind::Bool)
    {
        if (const auto* text = std::get_if<std::string>(&value.GetPlain()))
        {
            std::optional<bool> flag = BoolFromText(*text);
            return flag ? SerialValue(target, *flag) : SerialValue();
        }
        std::optional<Number> number = NumberOf(value, false);
        // Text was dealt with above, and every other plain or enumeration value gives a number, so
        // the result can be used unchecked.
        return SerialValue(target, number->whole ? number->integer != 0 : number->floating != 0.0);
    }
    bool wholeTarget = target.plain == PlainKind::Int32 || target.plain == PlainKind::Int64;
    // For a whole target, the text "1.5" is refused here, while a stored floating 1.5 passes and
    // is rounded to 2 further on.
    std::optional<Number> number = NumberOf(value, wholeTarget);
    if (!number)
        return SerialValue();
    switch (target.plain)
    {
    case PlainKind::Int32:
        if (auto integer = WholeNumber(*number, Limits32::min(), Limits32::max()))
            return SerialValue(target, static_cast<std::int32_t>(*integer));
        return SerialValue();
    case PlainKind::Int64:
        if (auto integer = WholeNumber(*number, Limits64::min(), Limits64::max()))
            return SerialValue(target, *integer);
        return SerialValue();
    case PlainKind::Float: {
        double floating = number->whole ? static_cast<double>(number->integer) : number->floating;
        // A finite value too large for a float, such as 1e39, is refused rather than cast.
        // Infinity and NaN exist in both types and pass through.
        if (std::isfinite(floating) && std::fabs(floating) > std::numeric_limits<float>::max())
            return SerialValue();
        return SerialValue(target, static_cast<float>(floating));
    }
    case PlainKind::Double:
        return SerialValue(target, number->whole ? static_cast<double>(number->integer) : number->floating);
    default:
        return SerialValue();
    }
}
} // namespace

std::string BaseProfile::FullKey(std::string_view key)
{
    return std::string(KeyPrefix) + std::string(key);
}

// Returns a key without the prefix, as ElementKey does, because the functions that reach the store
// add it through FullKey. Passing in an already full key would add it twice.
std::string BaseProfile::LengthKey(std::string_view key)
{
    return std::string(key) + std::string(LengthSuffix);
}

// Element 3 of "Coins" is stored as "Coins3", so a separate value must not be given a name of that
// form.
std::string BaseProfile::ElementKey(std::string_view key, std::size_t index)
{
    return std::string(key) + std::to_string(index);
}

// Text the serializer cannot parse gives nothing instead of an exception, so a caller can fall
// back to its default. Other kinds of exception still pass through.
std::optional<SerialValue> BaseProfile::Read(std::string_view key)
{
    std::string text = KeyValueStore::Shared().GetString(FullKey(key));
    try
    {
        return TesselSerializier::JSONDeserialize(text);
    }
    catch (const TesselSerializier::Error&)
    {
        return std::nullopt;
    }
}

// Every write also asks the store to save, unlike ClearValue, which only deletes.
void BaseProfile::StoreText(std::string_view key, const std::string& text)
{
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetString(FullKey(key), text);
    store.Save();
}

bool BaseProfile::IsPlain(const SerialValue& value)
{
    SerialKind kind = value.Type()->kind;
    return kind == SerialKind::Plain || kind == SerialKind::Enum;
}

// A string is plain but does not count here; bools, numbers and enumerations do.
bool BaseProfile::IsValueKind(const SerialType& type)
{
    return type.kind == SerialKind::Enum ||
           (type.kind == SerialKind::Plain && type.plain != PlainKind::String);
}

SerialValue BaseProfile::Convert(const SerialValue& value, const SerialType& target)
{
    if (value.IsNull() || !IsPlain(value))
        return SerialValue();
    // An enumeration is accepted only from the very same type, compared by address, so a stored
    // number or name does not become one. The other way works: a member converts to its number, or
    // to its name when a string is asked for.
    if (target.kind == SerialKind::Enum)
        return value.Type() == &target ? SerialValue::Enum(target, value.EnumValue()) : SerialValue();
    if (target.kind != SerialKind::Plain)
        return SerialValue();
    return ConvertedPlain(value, target);
}

void BaseProfile::LogLoadError(std::string_view key)
{
    Log::Error("BaseProfile: Error loading value with key = ", FullKey(key));
}

// Always throws. The value must have a type, since the message names it.
void BaseProfile::WrongKind(const SerialValue& value, const SerialType& asked, std::string_view key)
{
    throw StoredKindError("BaseProfile: " + FullKey(key) + " holds a " + value.Type()->name + ", not a " +
                          asked.name);
}

bool BaseProfile::IsCorruptLength(std::int64_t length, std::string_view key)
{
    // A length of exactly MaxArrayLength is still accepted.
    if (length <= MaxArrayLength)
        return false;
    Log::Error("BaseProfile: the array ", FullKey(key), " claims ", length, " elements, more than the ",
               MaxArrayLength, " any array may hold; left as it is and read as no array");
    return true;
}

void BaseProfile::ClearValue(std::string_view key)
{
    KeyValueStore::Shared().DeleteKey(FullKey(key));
}

bool BaseProfile::HasKey(std::string_view key)
{
    return KeyValueStore::Shared().HasKey(FullKey(key));
}

void BaseProfile::ClearArray(std::string_view key)
{
    StoreBatch batch;
    std::int32_t length = ResolveValueOrReplace<std::int32_t>(LengthKey(key), 0);
    if (length == 0)
        return;
    // A corrupt length still clears what a real array could have held.
    std::int32_t stored = std::min(length, MaxArrayLength);
    // A negative length clears no elements, and the line after the loop still sets it to zero.
    for (std::int32_t i = 0; i < stored; ++i)
        ClearValue(ElementKey(key, static_cast<std::size_t>(i)));
    // The length stays behind as zero, so the key then describes an empty array rather than a
    // missing one.
    StoreValue(std::int32_t{0}, LengthKey(key));
}

// Empties the whole store, including the system settings and keys without this class's prefix.
void BaseProfile::ClearProfile()
{
    KeyValueStore::Shared().DeleteAll();
}

// Only what has registered a reset is cleared, as SkipTraining does above. A new progress value
// must register one too, or it will survive this call.
void BaseProfile::ClearBaseProfileWithoutSystemSettings()
{
    StoreBatch batch;
    ProgressResets::Game().RunAll();
    // The deletions save nothing by themselves; a reset must reach the disk whole.
    KeyValueStore::Shared().Save();
}

float BaseProfile::SoundVolume()
{
    // The default of 1.0 is a double, so a double is asked for, matching what SetSoundVolume
    // stores. The music volume uses float on both sides; each getter and setter should change
    // together.
    return static_cast<float>(ResolveValue(SettingKey(SystemSettingsList::SoundVolume), 1.0));
}

void BaseProfile::SetSoundVolume(float volume)
{
    StoreValue(static_cast<double>(volume), SettingKey(SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume()
{
    return ResolveValue(SettingKey(SystemSettingsList::MusicVolume), 1.0f);
}

void BaseProfile::SetMusicVolume(float volume)
{
    StoreValue(volume, SettingKey(SystemSettingsList::MusicVolume));
}

bool BaseProfile::SkipTraining()
{
    // Once a reset has deleted the key, this falls back to false.
    return ResolveValue(SkipTrainingKey, false);
}

void BaseProfile::SetSkipTraining(bool skip)
{
    StoreValue(skip, SkipTrainingKey);
}
