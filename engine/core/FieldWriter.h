#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonValue.h"

#include <functional>

// Writes the fields a component (or record) lists in Reflect as the members of a JSON object, in
// the forms FieldReader reads back (rotations as quaternions [x, y, z, w], so a copy is exact).
// Refs become whatever the namer makes of their target (a copy's table entry, a path).
class FieldWriter final : public FieldVisitor
{
public:
    using RefNamer = std::function<JsonValue(Object* target)>;

    explicit FieldWriter(RefNamer namer) : namer(std::move(namer)) {}

    JsonValue& Result() { return result; }

    void Field(const char* name, bool& value) override { Put(name, value); }
    void Field(const char* name, int& value) override { Put(name, value); }
    void Field(const char* name, float& value) override { Put(name, static_cast<double>(value)); }
    void Field(const char* name, double& value) override { Put(name, value); }
    void Field(const char* name, std::string& value) override { Put(name, value); }
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Vector4& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, RefField& value) override;
    void List(const char* name, ListField& list) override;
    void Record(const char* name, RecordField& record) override;
    using FieldVisitor::Field;

private:
    struct SingleValue
    {
    };
    FieldWriter(SingleValue, RefNamer namer) : namer(std::move(namer)), single(true) {}

    void Put(const char* name, JsonValue value);
    static JsonValue Floats(std::initializer_list<float> values);

    RefNamer namer;
    JsonValue result = JsonValue::MakeObject();
    bool single = false;
};
