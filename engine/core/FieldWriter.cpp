/*
 * Turns visited fields into JSON values that all go through Put, which adds a named member to an
 * object or, in a writer made for a list element, replaces the whole result. Lists and records run
 * a nested writer and move its result into this one.
 */
#include "engine/core/FieldWriter.h"

void FieldWriter::Put(const char* name, JsonValue value)
{
    if (single)
        result = std::move(value);
    else
        result.Set(name, std::move(value));
}

JsonValue FieldWriter::Floats(std::initializer_list<float> values)
{
    JsonValue array = JsonValue::MakeArray();
    for (float value : values)
        array.Append(static_cast<double>(value));
    return array;
}

void FieldWriter::Field(const char* name, Vector2& value)
{
    Put(name, Floats({value.x, value.y}));
}

void FieldWriter::Field(const char* name, Vector3& value)
{
    Put(name, Floats({value.x, value.y, value.z}));
}

void FieldWriter::Field(const char* name, Vector4& value)
{
    Put(name, Floats({value.x, value.y, value.z, value.w}));
}

void FieldWriter::Field(const char* name, Quaternion& value)
{
    Put(name, Floats({value.x, value.y, value.z, value.w}));
}

void FieldWriter::Field(const char* name, Color& value)
{
    Put(name, Floats({value.r, value.g, value.b, value.a}));
}

void FieldWriter::Field(const char* name, RefField& value)
{
    Object* target = value.Get();
    // With no target or no namer the ref is written as a default JsonValue, so an empty namer is
    // not called.
    Put(name, target && namer ? namer(target) : JsonValue());
}

void FieldWriter::List(const char* name, ListField& list)
{
    JsonValue array = JsonValue::MakeArray();
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        FieldWriter element(SingleValue{}, namer);
        list.VisitElement(element, i);
        array.Append(std::move(element.result));
    }
    Put(name, std::move(array));
}

void FieldWriter::Record(const char* name, RecordField& record)
{
    // Starts in object mode even when this writer is single, so a record inside a list keeps its
    // member names.
    FieldWriter fields(namer);
    record.Visit(fields);
    Put(name, std::move(fields.result));
}
