/*
 * Copies values from parsed JSON into fields that a visitor walk hands over one at a time. Each
 * overload asks Take for the member, checks its kind, and then either stores the value or reports
 * and moves on, so one bad member does not stop the load. Lists and records are read by further
 * FieldReaders that share the same report and extend the owner text, which makes messages spell
 * out the path to the value. Take also remembers which names were asked for, and ReportUnknown
 * relies on that after the walk.
 */
#include "engine/core/FieldReader.h"

#include "engine/core/DocumentNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace
{
const char* KindName(const JsonValue& value)
{
    switch (value.Type())
    {
    case JsonType::Null:
        return "null";
    case JsonType::Bool:
        return "a bool";
    case JsonType::Number:
        return "a number";
    case JsonType::String:
        return "a string";
    case JsonType::Array:
        return "an array";
    case JsonType::Object:
        return "an object";
    }
    return "?";
}
} // namespace

// Counts every call but logs only the first of equal messages: the same text reported twice gives
// a count of 2 and one log line.
void LoadReport::Error(const std::string& message)
{
    ++errorCount;
    if (logged.insert(message).second)
        Log::Error(document, ": ", message);
}

// The JSON value and the report are held by reference, so both must outlive the reader.
FieldReader::FieldReader(const JsonValue& object, std::string owner, LoadReport& report, RefResolver resolver)
    : source(object), single(false), owner(std::move(owner)), report(report), resolver(std::move(resolver))
{
}

FieldReader::FieldReader(SingleValue, const JsonValue& value, std::string owner, LoadReport& report,
                         RefResolver resolver)
    : source(value), single(true), owner(std::move(owner)), report(report), resolver(std::move(resolver))
{
}

// Returns null when the member is absent, which callers treat as "leave the field alone". A name
// is claimed as soon as it is found, before its kind is checked, so a member of the wrong kind is
// not reported a second time as unknown. In single mode the name is ignored and nothing is
// claimed.
const JsonValue* FieldReader::Take(const char* name)
{
    if (single)
        return &source;
    const JsonValue* found = source.Find(name);
    if (found)
        claimed.insert(name);
    return found;
}

void FieldReader::WrongKind(const char* name, const char* expected, const JsonValue& got)
{
    report.Error(owner + ": field '" + name + "' expects " + expected + ", not " + KindName(got) +
                 "; keeping its value");
}

// Call it after the fields have been visited; before that nothing is claimed and every member
// outside the ignored list would be reported.
void FieldReader::ReportUnknown(const std::vector<std::string>& ignored)
{
    for (const JsonMember& member : source.Members())
    {
        if (claimed.contains(member.key))
            continue;
        bool skip = false;
        for (const std::string& name : ignored)
            skip = skip || name == member.key;
        if (!skip)
            report.Error(owner + ": unknown field '" + member.key + "' skipped");
    }
}

void FieldReader::Field(const char* name, bool& value)
{
    if (const JsonValue* found = Take(name))
    {
        if (found->IsBool())
            value = found->GetBool();
        else
            WrongKind(name, "a bool", *found);
    }
}

// Enum fields arrive here as well, since the visitor passes them as their int.
void FieldReader::Field(const char* name, int& value)
{
    const JsonValue* found = Take(name);
    if (!found)
        return;
    std::optional<int> whole = found->IsNumber() ? DocumentNumber::ToInt(found->GetNumber()) : std::nullopt;
    // The comparison with the original number refuses fractions: 3.0 is stored as 3, while 2.5
    // equals no int and is reported. An empty result is tested first, so GetNumber is not reached
    // for a value that is not a number.
    if (!whole || *whole != found->GetNumber())
    {
        WrongKind(name, "a whole number", *found);
        return;
    }
    value = *whole;
}

void FieldReader::Field(const char* name, float& value)
{
    if (const JsonValue* found = Take(name))
    {
        if (found->IsNumber())
            value = static_cast<float>(found->GetNumber());
        else
            WrongKind(name, "a number", *found);
    }
}

void FieldReader::Field(const char* name, double& value)
{
    if (const JsonValue* found = Take(name))
    {
        if (found->IsNumber())
            value = found->GetNumber();
        else
            WrongKind(name, "a number", *found);
    }
}

void FieldReader::Field(const char* name, std::string& value)
{
    if (const JsonValue* found = Take(name))
    {
        if (found->IsString())
            value = found->GetString();
        else
            WrongKind(name, "a string", *found);
    }
}

// Checks the size and every element before writing anything, so a failed read leaves the caller's
// array and count untouched. The array must have room for maximum floats; only the first count of
// them are written.
bool FieldReader::ReadFloats(const char* name, const JsonValue& value, float* into, std::size_t minimum,
                             std::size_t maximum, std::size_t& count)
{
    bool numbers = value.IsArray() && value.Size() >= minimum && value.Size() <= maximum;
    for (std::size_t i = 0; numbers && i < value.Size(); ++i)
        numbers = value.Items()[i].IsNumber();
    if (!numbers)
    {
        // Equal bounds give "an array of 3 numbers", bounds 3 and 4 give "an array of 3 or 4
        // numbers". The wording suits bounds at most one apart.
        std::string expected = "an array of " + std::to_string(minimum) +
                               (maximum > minimum ? " or " + std::to_string(maximum) : std::string()) +
                               " numbers";
        WrongKind(name, expected.c_str(), value);
        return false;
    }
    count = value.Size();
    for (std::size_t i = 0; i < count; ++i)
        into[i] = static_cast<float>(value.Items()[i].GetNumber());
    return true;
}

void FieldReader::Field(const char* name, Vector2& value)
{
    std::size_t count = 0;
    float parts[2];
    if (const JsonValue* found = Take(name); found && ReadFloats(name, *found, parts, 2, 2, count))
        value = {parts[0], parts[1]};
}

void FieldReader::Field(const char* name, Vector3& value)
{
    std::size_t count = 0;
    float parts[3];
    if (const JsonValue* found = Take(name); found && ReadFloats(name, *found, parts, 3, 3, count))
        value = {parts[0], parts[1], parts[2]};
}

void FieldReader::Field(const char* name, Vector4& value)
{
    std::size_t count = 0;
    float parts[4];
    if (const JsonValue* found = Take(name); found && ReadFloats(name, *found, parts, 4, 4, count))
        value = {parts[0], parts[1], parts[2], parts[3]};
}

void FieldReader::Field(const char* name, Quaternion& value)
{
    std::size_t count = 0;
    float parts[4];
    // The element count picks the form: three are Euler angles, four are quaternion components.
    // The latter are normalized, so [0, 0, 0, 2] becomes (0, 0, 0, 1).
    if (const JsonValue* found = Take(name); found && ReadFloats(name, *found, parts, 3, 4, count))
        value = count == 3 ? Quaternion::Euler(parts[0], parts[1], parts[2])
                           : Quaternion(parts[0], parts[1], parts[2], parts[3]).Normalized();
}

void FieldReader::Field(const char* name, Color& value)
{
    std::size_t count = 0;
    // Alpha starts at 1 because a three-element array leaves parts[3] unwritten: [1, 0, 0] is read
    // as (1, 0, 0, 1).
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (const JsonValue* found = Take(name); found && ReadFloats(name, *found, parts, 3, 4, count))
        value = {parts[0], parts[1], parts[2], parts[3]};
}

// An absent member keeps the current reference and an explicit null clears it without a message.
// Unlike the other fields, a reference that cannot be used is cleared rather than kept.
void FieldReader::Field(const char* name, RefField& value)
{
    const JsonValue* found = Take(name);
    if (!found)
        return;
    if (found->IsNull())
    {
        value.Set(nullptr);
        return;
    }
    // The resolver may be empty, and calling an empty std::function would throw; without one,
    // every non-null reference is reported as unresolved.
    Object* target = resolver ? resolver(*found) : nullptr;
    if (!target)
    {
        report.Error(owner + ": field '" + name + "' refers to nothing the document has; left empty");
        value.Set(nullptr);
        return;
    }
    // A reference names an object; a field of a component class takes that object's first such component.
    if (auto* object = dynamic_cast<GameObject*>(target); object && !value.Accepts(target))
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i)
            if (value.Accepts(&object->GetComponentAt(i)))
            {
                target = &object->GetComponentAt(i);
                break;
            }
    // Catches both a target of another class and a game object that has no fitting component. Set
    // ignores what it does not accept, so without this check the old target would stay and nothing
    // would be reported.
    if (!value.Accepts(target))
    {
        report.Error(owner + ": field '" + name + "' refers to an object of the wrong kind; left empty");
        value.Set(nullptr);
        return;
    }
    value.Set(target);
}

void FieldReader::List(const char* name, ListField& list)
{
    const JsonValue* found = Take(name);
    if (!found)
        return;
    if (!found->IsArray())
    {
        WrongKind(name, "an array", *found);
        return;
    }
    // The list takes the document's length before its elements are read, and an element of the
    // wrong kind keeps what its slot then holds. Reading [7, "x"] into {1, 2, 3} first cuts it to
    // {1, 2}, then ends as {7, 2} with one error. An empty array empties the list.
    list.Resize(found->Size());
    for (std::size_t i = 0; i < found->Size(); ++i)
    {
        // VisitElement names the field by its index, which a single-value reader ignores. The
        // position goes into the owner text instead, as in "Blinker on 'Lamp': points[2]".
        FieldReader element(SingleValue{}, found->Items()[i],
                            owner + ": " + name + "[" + std::to_string(i) + "]", report, resolver);
        list.VisitElement(element, i);
    }
}

void FieldReader::Record(const char* name, RecordField& record)
{
    const JsonValue* found = Take(name);
    if (!found)
        return;
    if (!found->IsObject())
    {
        WrongKind(name, "an object", *found);
        return;
    }
    FieldReader fields(*found, owner + ": " + name, report, resolver);
    record.Visit(fields);
    // The nested reader has its own claimed names, and the outer one sees only the record's name,
    // so unknown members inside must be reported here. Nothing is ignored: even "type" or "id" is
    // reported unless the record reads it.
    fields.ReportUnknown({});
}
