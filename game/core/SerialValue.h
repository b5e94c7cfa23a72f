#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct SerialType;
struct SerialRecord;
class SerialGraph;

// A general value of the tagged JSON layer: null, a plain value (int, long, bool, float, double,
// string), an enumeration value, a record, an array or a dictionary, each with its runtime type
// from the closed type table. Records are held through shared handles: a record of a shared kind
// can stand in several places (and in cycles), and writes as one object with references to it.
// Move-only, so a deep tree is never copied by accident; freeing walks a heap stack.
class SerialValue
{
public:
    using Plain = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
    using Entry = std::pair<SerialValue, SerialValue>; // a dictionary's key and value

    SerialValue() = default; // null
    SerialValue(const SerialType& plainType, Plain plain);
    static SerialValue Enum(const SerialType& type, std::int64_t value);
    static SerialValue Record(std::shared_ptr<SerialRecord> record);
    static SerialValue Array(const SerialType& type, std::vector<SerialValue> items = {});
    static SerialValue Dictionary(const SerialType& type, std::vector<Entry> entries = {});

    SerialValue(SerialValue&& other) noexcept = default;
    SerialValue& operator=(SerialValue&& other) noexcept;
    ~SerialValue();

    bool IsNull() const { return type == nullptr; }
    const SerialType* Type() const { return type; } // null for null

    const Plain& GetPlain() const { return plain; }
    std::int64_t EnumValue() const { return enumValue; }
    const std::shared_ptr<SerialRecord>& RecordHandle() const { return record; }
    std::vector<SerialValue>& Items() { return items; }
    const std::vector<SerialValue>& Items() const { return items; }
    std::vector<Entry>& Entries() { return entries; }
    const std::vector<Entry>& Entries() const { return entries; }

    // Keeps the shared records of a read document linked while this value (its root) lives.
    void KeepGraph(std::shared_ptr<SerialGraph> keeper) { graph = std::move(keeper); }

private:
    bool HasChildren() const;
    void TakeChildren(std::vector<SerialValue>& pending);

    const SerialType* type = nullptr;
    Plain plain;
    std::int64_t enumValue = 0;
    std::shared_ptr<SerialRecord> record;
    std::vector<SerialValue> items;
    std::vector<Entry> entries;
    std::shared_ptr<SerialGraph> graph;
};

// A record's fields in the declared order of its type.
struct SerialRecord
{
    const SerialType* type = nullptr;
    std::vector<SerialValue> fields;

    SerialValue* Field(std::string_view name);
    const SerialValue* Field(std::string_view name) const;
};

// Owns nothing, but when the root of a read document dies it empties every shared record the
// read made, so records that refer to each other in a cycle are freed too.
class SerialGraph
{
public:
    explicit SerialGraph(std::vector<std::weak_ptr<SerialRecord>> records) : records(std::move(records)) {}
    ~SerialGraph();
    SerialGraph(const SerialGraph&) = delete;
    SerialGraph& operator=(const SerialGraph&) = delete;

private:
    std::vector<std::weak_ptr<SerialRecord>> records;
};
