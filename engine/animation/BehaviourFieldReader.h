#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonValue.h"

#include <string>

// Sets a state behaviour's fields from the "fields" object of its controller entry: numbers,
// bools, strings and vectors ([x, y, z]), which is what behaviours carry. A value of the wrong
// kind, or a kind no behaviour document carries (references, lists, records), is logged and the
// field keeps its default.
class BehaviourFieldReader final : public FieldVisitor
{
public:
    BehaviourFieldReader(const JsonValue& fields, std::string owner) : fields(fields), owner(std::move(owner))
    {
    }

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, double& value) override;
    void Field(const char* name, std::string& value) override;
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
    const JsonValue* Number(const char* name);
    bool Numbers(const char* name, float* out, std::size_t count);
    void Unsupported(const char* name);
    void WrongKind(const char* name, const char* wanted);

    const JsonValue& fields;
    std::string owner; // "ShootingAssistant on 'Base.Shoot'"
};
