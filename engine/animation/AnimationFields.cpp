/*
 * Reads typed values out of one JSON object of an animation document. The typed reads look the key
 * up first, give the fallback quietly when it is absent, and on a wrong kind log through Complain
 * before giving that same fallback, so a bad member costs one value and loading goes on. Array
 * hands out a reference into the document or to a shared empty array, so its result must not
 * outlive the JSON it came from. The static helpers check list entries, load a file's text and
 * name a document after its file.
 */
#include "engine/animation/AnimationFields.h"

#include "engine/core/DocumentNumber.h"
#include "engine/core/Files.h"

#include <filesystem>

namespace
{
// Array returns a reference, so its empty result needs storage that outlives the call.
const JsonValue EmptyArray = JsonValue::MakeArray();
}

float AnimationFields::Float(const char* key, float fallback) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return fallback;
    if (!value->IsNumber())
    {
        Complain(key, "is not a number", fallback);
        return fallback;
    }
    return static_cast<float>(value->GetNumber());
}

int AnimationFields::Int(const char* key, int fallback) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return fallback;
    if (!value->IsNumber())
    {
        Complain(key, "is not a number", fallback);
        return fallback;
    }
    return DocumentNumber::ToInt(value->GetNumber(), document + ": '" + key + "' of " + where, fallback);
}

bool AnimationFields::Bool(const char* key, bool fallback) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return fallback;
    if (!value->IsBool())
    {
        Complain(key, "is not true or false", fallback ? "true" : "false");
        return fallback;
    }
    return value->GetBool();
}

std::string AnimationFields::String(const char* key) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return {};
    if (!value->IsString())
    {
        Complain(key, "is not a string", "\"\"");
        return {};
    }
    return value->GetString();
}

Vector3 AnimationFields::Vector(const char* key, const Vector3& fallback) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return fallback;
    const auto& items = value->Items();
    // The size is tested before the entries are indexed: a list of two numbers is refused at the
    // count and items[2] is not touched.
    if (!value->IsArray() || items.size() != 3 || !items[0].IsNumber() || !items[1].IsNumber() ||
        !items[2].IsNumber())
    {
        Complain(key, "is not an array of three numbers", fallback);
        return fallback;
    }
    return {static_cast<float>(items[0].GetNumber()), static_cast<float>(items[1].GetNumber()),
            static_cast<float>(items[2].GetNumber())};
}

const std::vector<JsonValue>& AnimationFields::Array(const char* key) const
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return EmptyArray.Items();
    if (!value->IsArray())
    {
        Complain(key, "is not an array", "none");
        return EmptyArray.Items();
    }
    return value->Items();
}

MethodArgument AnimationFields::Argument(const char* key) const
{
    const JsonValue* value = object.Find(key);
    if (!value || value->IsNull())
        return {};
    if (value->IsBool())
        return value->GetBool();
    if (value->IsString())
        return value->GetString();
    if (value->IsNumber())
    {
        double number = value->GetNumber();
        // A number becomes an int only when the conversion loses nothing: 3.0 gives int 3, while
        // 2.5 differs from its whole part and stays a float.
        if (std::optional<int> whole = DocumentNumber::ToInt(number); whole && *whole == number)
            return *whole;
        return static_cast<float>(number);
    }
    Complain(key, "is not a bool, number or string", "none");
    return {};
}

bool AnimationFields::IsObject(const JsonValue& value, const std::string& list, const std::string& document)
{
    if (value.IsObject())
        return true;
    Log::Error(document, ": an entry of ", list, " is not an object, skipping it");
    return false;
}

bool AnimationFields::ReadFile(const std::string& path, std::string& text, const char* kind)
{
    std::optional<std::string> read = Files::ReadText(path);
    if (!read)
    {
        Log::Error(kind, " '", path, "': the file cannot be read, using an empty one");
        return false;
    }
    // The caller's text is replaced on success only; a failed read leaves it as it was.
    text = std::move(*read);
    return true;
}

std::string AnimationFields::NameOfFile(const std::string& path)
{
    // "clips/Sway.json" gives "Sway".
    return std::filesystem::path(path).stem().string();
}
