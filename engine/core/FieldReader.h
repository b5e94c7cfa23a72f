#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonValue.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// Collects a document load's complaints so each distinct one is logged once per document.
class LoadReport
{
public:
    explicit LoadReport(std::string document) : document(std::move(document)) {}

    void Error(const std::string& message);
    const std::string& GetDocument() const { return document; }
    int GetErrorCount() const { return errorCount; }

private:
    std::string document;
    std::set<std::string> logged;
    int errorCount = 0;
};

// Writes the members of a JSON object into the fields a component (or record) lists in Reflect.
// Absent members leave the field as it is; a member of the wrong kind is reported and the field
// keeps its value; members no field claimed are reported as unknown by ReportUnknown.
//
// Vectors are arrays [x, y], [x, y, z], [x, y, z, w]; a rotation is Euler degrees [x, y, z] or a
// quaternion [x, y, z, w]; a colour [r, g, b] or [r, g, b, a]; Refs are resolved by the resolver the
// loader gives (paths, ids, or entries of a copy's table).
class FieldReader final : public FieldVisitor
{
public:
    using RefResolver = std::function<Object*(const JsonValue& reference)>;

    // `owner` names the component in messages ("Blinker on 'Lamp'").
    FieldReader(const JsonValue& object, std::string owner, LoadReport& report, RefResolver resolver);

    // Reports each member no Field claimed, except those listed in `ignored` ("type", "id").
    void ReportUnknown(const std::vector<std::string>& ignored);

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
    struct SingleValue
    {
    };
    // Reads one value whatever its name: the elements of a list.
    FieldReader(SingleValue, const JsonValue& value, std::string owner, LoadReport& report,
                RefResolver resolver);

    const JsonValue* Take(const char* name);
    void WrongKind(const char* name, const char* expected, const JsonValue& got);
    bool ReadFloats(const char* name, const JsonValue& value, float* into, std::size_t minimum,
                    std::size_t maximum, std::size_t& count);

    const JsonValue& source;
    bool single;
    std::string owner;
    LoadReport& report;
    RefResolver resolver;
    std::set<std::string> claimed;
};
