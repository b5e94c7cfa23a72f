#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename Enum, std::size_t Count> using NameTable = std::array<std::pair<const char*, Enum>, Count>;

// Typed reads of one object's members in an animation document (controller, clip, avatar). A
// member of the wrong kind is logged, naming the document and where the member sits, and gives
// the fallback; a missing one gives the fallback quietly.
class AnimationFields
{
public:
    // document: how errors name the document, "AnimatorController 'Pedestrian'".
    AnimationFields(const JsonValue& object, std::string where, const std::string& document)
        : object(object), where(std::move(where)), document(document)
    {
    }

    bool Has(const char* key) const { return object.Find(key) != nullptr; }
    float Float(const char* key, float fallback) const;
    int Int(const char* key, int fallback) const; // toward zero
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key) const;
    Vector3 Vector(const char* key, const Vector3& fallback = {}) const; // [x, y, z]
    const std::vector<JsonValue>& Array(const char* key) const;
    // A method's argument: a bool, a whole number as int, another number as float, or a string.
    MethodArgument Argument(const char* key) const;

    template <typename Enum, std::size_t Count>
    Enum Named(const char* key, const NameTable<Enum, Count>& table, Enum fallback) const
    {
        std::string text = String(key);
        if (text.empty())
            return fallback;
        for (const auto& [name, value] : table)
            if (text == name)
                return value;
        for (const auto& [name, value] : table)
            if (value == fallback)
                Complain(key, "'" + text + "' is no known name", name);
        return fallback;
    }

    // An entry of a list that should be an object; others are logged and skipped.
    static bool IsObject(const JsonValue& value, const std::string& list, const std::string& document);
    // Reads a whole file; logs and gives nothing when it cannot.
    static bool ReadFile(const std::string& path, std::string& text, const char* kind);
    // What a document read from a file is called when it gives no "name": the file's stem, the
    // name that AnimationAssets and documents look it up by.
    static std::string NameOfFile(const std::string& path);

private:
    template <typename Fallback>
    void Complain(const char* key, const std::string& problem, const Fallback& fallback) const
    {
        Log::Error(document, ": '", key, "' of ", where, " ", problem, ", using ", fallback);
    }

    const JsonValue& object;
    std::string where;
    const std::string& document;
};
