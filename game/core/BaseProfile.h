#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SerialTraits.h"
#include "game/core/SerialValue.h"
#include "game/core/TesselSerializier.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The one way the game keeps the player's progress and settings between runs: typed values over
// the engine's key-value store, each stored as the tagged text of a general value under
// KeyPrefix + its name, an array element by element beside its length. A read with a default
// stores the default the moment it is used, so a fresh install fills the store as the game first
// asks. A store outside a batch scope is on disk when it returns; an array write, an append and the
// reset of progress each reach the disk whole, in one save.
class BaseProfile
{
public:
    static constexpr std::string_view KeyPrefix = "v1_3_";
    static constexpr std::string_view LengthSuffix = "Length";
    // A stored length beyond this is corrupt: no array the game keeps comes near it, and reading
    // that many missing elements would stall the game.
    static constexpr std::int32_t MaxArrayLength = 1 << 20;

    // GetValue found nothing, or nothing readable, under the key. Carries no message.
    class NullValueStoredExeption : public std::exception
    {
    public:
        const char* what() const noexcept override { return ""; }
    };
    // The stored value cannot be given as the asked kind: a record, dictionary or array of another
    // kind, or a plain value that does not convert where the read has no default to fall back on.
    class StoredKindError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    template <typename T> static void StoreValue(const T& value, std::string_view key)
    {
        StoreText(key, TesselSerializier::JSONSerialize(value));
    }

    // The stored value as T. A missing, unreadable or null value, or a plain one that does not
    // convert to T, is replaced by defaultValue, which is stored at once. Throws StoredKindError
    // for a stored record of another kind.
    template <typename T> static T ResolveValue(std::string_view key, const T& defaultValue)
    {
        std::optional<SerialValue> stored = Read(key);
        if (stored && !stored->IsNull())
        {
            if (!IsPlain(*stored))
                return Built<T>(*stored, key);
            if (std::optional<T> converted = To<T>(*stored))
                return *converted;
        }
        StoreValue(defaultValue, key);
        return defaultValue;
    }

    // As ResolveValue, but a stored record of another kind is logged and replaced by the default as
    // well: for plain values whose damaged save must never stop the game.
    template <typename T> static T ResolveValueOrReplace(std::string_view key, const T& defaultValue)
    {
        try
        {
            return ResolveValue(key, defaultValue);
        }
        catch (const StoredKindError& error)
        {
            Log::Error(error.what(), "; the default replaces it");
            StoreValue(defaultValue, key);
            return defaultValue;
        }
    }

    // Nothing for a string, record, dictionary or array that is missing or null; a missing or
    // unreadable text is logged. Throws StoredKindError when T is a number, bool or enumeration
    // and there is no such value to give.
    template <typename T> static std::optional<T> ResolveValueWitoutDefault(std::string_view key)
    {
        std::optional<SerialValue> stored = Read(key);
        if (!stored)
            LogLoadError(key);
        else if (!stored->IsNull())
        {
            if (!IsPlain(*stored))
                return Built<T>(*stored, key);
            if (std::optional<T> converted = To<T>(*stored))
                return converted;
            WrongKind(*stored, SerialTraits<T>::Type(), key);
        }
        if (IsValueKind(SerialTraits<T>::Type()))
            throw StoredKindError("BaseProfile: no " + SerialTraits<T>::Type().name + " stored under " +
                                  FullKey(key));
        return std::nullopt;
    }

    // Throws NullValueStoredExeption for a missing, unreadable or null value, StoredKindError for
    // one that cannot be given as T.
    template <typename T> static T GetValue(std::string_view key)
    {
        std::optional<SerialValue> stored = Read(key);
        if (!stored || stored->IsNull())
            throw NullValueStoredExeption();
        if (!IsPlain(*stored))
            return Built<T>(*stored, key);
        if (std::optional<T> converted = To<T>(*stored))
            return *converted;
        WrongKind(*stored, SerialTraits<T>::Type(), key);
    }

    static void ClearValue(std::string_view key); // no save of its own
    // The stored value of every name in an enumeration's name table; no save of its own.
    template <typename E, std::size_t N> static void ClearNames(const EnumName<E> (&names)[N])
    {
        for (const EnumName<E>& entry : names)
            ClearValue(entry.name);
    }
    static bool HasKey(std::string_view key);

    // The elements first and the length last, in one save: an interrupted write never leaves a
    // length that counts elements which are not there.
    template <typename T> static void StoreArray(const std::vector<T>& values, std::string_view key)
    {
        StoreBatch batch;
        for (std::size_t i = 0; i < values.size(); ++i)
            StoreValue(values[i], ElementKey(key, i));
        StoreValue(static_cast<std::int32_t>(values.size()), LengthKey(key));
    }

    template <typename T> static void StoreLastElementOfArray(const T& value, std::string_view key)
    {
        StoreBatch batch;
        std::int32_t length = std::max(ResolveValueOrReplace<std::int32_t>(LengthKey(key), 0), 0);
        if (IsCorruptLength(std::int64_t{length} + 1, key))
            return;
        StoreValue(value, ElementKey(key, static_cast<std::size_t>(length)));
        StoreValue(length + 1, LengthKey(key));
    }

    // Nothing when no array, or one of length 0, is stored (a missing length, or a record under it,
    // is stored as 0); an empty array for a negative length. A missing or unreadable element is logged and
    // read as T's default, so one lost element never costs the rest.
    template <typename T> static std::optional<std::vector<T>> ResolveArray(std::string_view key)
    {
        std::int32_t length = ResolveValueOrReplace<std::int32_t>(LengthKey(key), 0);
        if (length == 0 || IsCorruptLength(length, key))
            return std::nullopt;
        std::vector<T> values; // stays empty for a negative length
        for (std::int32_t i = 0; i < length; ++i)
            values.push_back(ResolveElement<T>(ElementKey(key, static_cast<std::size_t>(i))));
        return values;
    }

    // Deletes the elements and stores the length 0; nothing at all when the length is already 0.
    static void ClearArray(std::string_view key);

    // A plain value (number, bool, string, enumeration) as T: numbers of another kind convert
    // when T holds them (a double narrows to a float, an int widens to a long, a fraction rounds
    // to the nearest integer, halves to even); a string converts when it spells a T; nothing
    // otherwise, out of range included.
    template <typename T> static std::optional<T> To(const SerialValue& value)
    {
        SerialValue converted = Convert(value, SerialTraits<T>::Type());
        T result{};
        if (converted.IsNull() || !SerialTraits<T>::FromValue(converted, result))
            return std::nullopt;
        return result;
    }

    static void ClearProfile(); // every key, prefixed or not; no save of its own
    // The reset of progress: every part of ProgressResets (stats, weapon flags, quest progress, the
    // training flag, finished trainings, bought items, the loadout, faction relations and the
    // player's values) goes, in one save; the device settings, the raw keys and everything not named
    // there stay.
    static void ClearBaseProfileWithoutSystemSettings();

    static float SoundVolume(); // stored widened to a double
    static void SetSoundVolume(float volume);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static bool SkipTraining();
    static void SetSkipTraining(bool skip);

    static std::string FullKey(std::string_view key);
    static std::string LengthKey(std::string_view key);
    static std::string ElementKey(std::string_view key, std::size_t index);

private:
    // Nothing when the text is missing or unreadable; a null value for JSON null.
    static std::optional<SerialValue> Read(std::string_view key);
    static void StoreText(std::string_view key, const std::string& text);
    static bool IsPlain(const SerialValue& value); // a plain kind or an enumeration
    static bool IsValueKind(const SerialType& type);
    static SerialValue Convert(const SerialValue& value, const SerialType& target);
    static void LogLoadError(std::string_view key);
    [[noreturn]] static void WrongKind(const SerialValue& value, const SerialType& asked,
                                       std::string_view key);
    static bool IsCorruptLength(std::int64_t length, std::string_view key); // logs when it is

    template <typename T> static T Built(const SerialValue& value, std::string_view key)
    {
        T result{};
        if (!SerialTraits<T>::FromValue(value, result))
            WrongKind(value, SerialTraits<T>::Type(), key);
        return result;
    }

    template <typename T> static T ResolveElement(const std::string& key)
    {
        std::optional<SerialValue> stored = Read(key);
        if (stored && stored->IsNull() && !IsValueKind(SerialTraits<T>::Type()))
            return T{};
        if (stored && !stored->IsNull())
        {
            T result{};
            if (!IsPlain(*stored) && SerialTraits<T>::FromValue(*stored, result))
                return result;
            if (IsPlain(*stored))
                if (std::optional<T> converted = To<T>(*stored))
                    return *converted;
        }
        LogLoadError(key);
        return T{};
    }
};
