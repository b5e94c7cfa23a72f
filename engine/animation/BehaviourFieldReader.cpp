/*
 * Fills a behaviour's fields from a JSON object, one overload per field type, each looking its
 * field up by name. The overloads write to the caller's variable only after the value has passed
 * its checks, which is how a default survives bad input. A missing field is left alone without a
 * message, while a value of the wrong kind is logged with the owner's label. Number and Numbers
 * hold the checks shared by the scalar and the vector overloads.
 */
#include "engine/animation/BehaviourFieldReader.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"

#include <cmath>

void BehaviourFieldReader::Field(const char* name, bool& value)
{
    const JsonValue* json = fields.Find(name);
    if (json && json->IsBool())
        value = json->GetBool();
    else if (json)
        WrongKind(name, "true or false");
}

void BehaviourFieldReader::Field(const char* name, int& value)
{
    if (const JsonValue* json = Number(name))
    {
        double number = json->GetNumber();
        // Tested before the cast, because converting a double outside int's range is undefined
        // behaviour. 2.0 is taken as 2, while 2.5 and 3000000000 are refused and logged.
        if (number == std::floor(number) && std::abs(number) <= 2147483647.0)
            value = static_cast<int>(number);
        else
            WrongKind(name, "a whole number");
    }
}

void BehaviourFieldReader::Field(const char* name, float& value)
{
    if (const JsonValue* json = Number(name))
        value = static_cast<float>(json->GetNumber());
}

void BehaviourFieldReader::Field(const char* name, double& value)
{
    if (const JsonValue* json = Number(name))
        value = json->GetNumber();
}

void BehaviourFieldReader::Field(const char* name, std::string& value)
{
    const JsonValue* json = fields.Find(name);
    if (json && json->IsString())
        value = json->GetString();
    else if (json)
        WrongKind(name, "a string");
}

void BehaviourFieldReader::Field(const char* name, Vector2& value)
{
    // Left uninitialized on purpose of the contract with Numbers: it is read only when Numbers
    // returns true, which means both elements were written.
    float out[2];
    if (Numbers(name, out, 2))
        value = {out[0], out[1]};
}

void BehaviourFieldReader::Field(const char* name, Vector3& value)
{
    float out[3];
    if (Numbers(name, out, 3))
        value = {out[0], out[1], out[2]};
}

void BehaviourFieldReader::Field(const char* name, Vector4& value)
{
    float out[4];
    if (Numbers(name, out, 4))
        value = {out[0], out[1], out[2], out[3]};
}

void BehaviourFieldReader::Field(const char* name, Quaternion& value)
{
    float out[4];
    // The four numbers go to the initializer in document order, with no normalization here.
    if (Numbers(name, out, 4))
        value = {out[0], out[1], out[2], out[3]};
}

void BehaviourFieldReader::Field(const char* name, Color& value)
{
    float out[4];
    // Needs all four components: an array of three is refused and the old color stays.
    if (Numbers(name, out, 4))
        value = {out[0], out[1], out[2], out[3]};
}

void BehaviourFieldReader::Field(const char* name, RefField&)
{
    Unsupported(name);
}

void BehaviourFieldReader::List(const char* name, ListField&)
{
    Unsupported(name);
}

void BehaviourFieldReader::Record(const char* name, RecordField&)
{
    Unsupported(name);
}

// Returns null both for a missing field, silently, and for one that is not a number, after logging
// it, so callers need a single null test.
const JsonValue* BehaviourFieldReader::Number(const char* name)
{
    const JsonValue* json = fields.Find(name);
    if (json && !json->IsNumber())
    {
        WrongKind(name, "a number");
        return nullptr;
    }
    return json;
}

// Requires exactly count elements. On a bad element it returns false with the earlier ones already
// in out: [1, "a", 3] leaves out[0] set, so callers must ignore out on false.
bool BehaviourFieldReader::Numbers(const char* name, float* out, std::size_t count)
{
    const JsonValue* json = fields.Find(name);
    if (!json)
        return false;
    if (!json->IsArray() || json->Items().size() != count)
    {
        WrongKind(name, "an array of numbers");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!json->Items()[i].IsNumber())
        {
            WrongKind(name, "an array of numbers");
            return false;
        }
        out[i] = static_cast<float>(json->Items()[i].GetNumber());
    }
    return true;
}

void BehaviourFieldReader::Unsupported(const char* name)
{
    // Logs only when the document names the field; a behaviour may declare such fields freely
    // otherwise.
    if (fields.Find(name))
        Log::Error("Behaviour ", owner, ": field '", name,
                   "' cannot be set from a controller document, keeping its default");
}

void BehaviourFieldReader::WrongKind(const char* name, const char* wanted)
{
    Log::Error("Behaviour ", owner, ": field '", name, "' is not ", wanted, ", keeping its default");
}
