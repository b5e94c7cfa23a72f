#include "game/core/SerialValue.h"

#include "game/core/SerialTypeRegistry.h"

SerialValue::SerialValue(const SerialType& plainType, Plain plain) : type(&plainType), plain(std::move(plain))
{
}

SerialValue SerialValue::Enum(const SerialType& type, std::int64_t value)
{
    SerialValue result;
    result.type = &type;
    result.enumValue = value;
    return result;
}

SerialValue SerialValue::Record(std::shared_ptr<SerialRecord> record)
{
    SerialValue result;
    if (!record)
        return result;
    result.type = record->type;
    result.record = std::move(record);
    return result;
}

SerialValue SerialValue::Array(const SerialType& type, std::vector<SerialValue> items)
{
    SerialValue result;
    result.type = &type;
    result.items = std::move(items);
    return result;
}

SerialValue SerialValue::Dictionary(const SerialType& type, std::vector<Entry> entries)
{
    SerialValue result;
    result.type = &type;
    result.entries = std::move(entries);
    return result;
}

SerialValue& SerialValue::operator=(SerialValue&& other) noexcept
{
    if (this == &other)
        return *this;
    SerialValue discarded(std::move(*this)); // freed iteratively; other may live inside it
    type = other.type;
    plain = std::move(other.plain);
    enumValue = other.enumValue;
    record = std::move(other.record);
    items = std::move(other.items);
    entries = std::move(other.entries);
    graph = std::move(other.graph);
    return *this;
}

bool SerialValue::HasChildren() const
{
    return !items.empty() || !entries.empty() ||
           (record && record.use_count() == 1 && !record->fields.empty());
}

// Moves out every child that has children of its own, so this value then dies without descending.
void SerialValue::TakeChildren(std::vector<SerialValue>& pending)
{
    auto take = [&pending](SerialValue& child) {
        if (child.HasChildren() || child.graph)
            pending.push_back(std::move(child));
    };
    for (SerialValue& item : items)
        take(item);
    for (Entry& entry : entries)
    {
        take(entry.first);
        take(entry.second);
    }
    if (record && record.use_count() == 1)
        for (SerialValue& field : record->fields)
            take(field);
    items.clear();
    entries.clear();
    if (record && record.use_count() == 1)
        record->fields.clear();
}

SerialValue::~SerialValue()
{
    // The graph keeper goes first: it empties the read's records, whose fields then come here.
    graph.reset();
    if (!HasChildren())
        return;
    std::vector<SerialValue> pending;
    TakeChildren(pending);
    while (!pending.empty())
    {
        SerialValue value = std::move(pending.back());
        pending.pop_back();
        value.graph.reset();
        value.TakeChildren(pending);
    }
}

SerialValue* SerialRecord::Field(std::string_view name)
{
    for (std::size_t i = 0; i < type->fields.size() && i < fields.size(); ++i)
        if (type->fields[i].name == name)
            return &fields[i];
    return nullptr;
}

const SerialValue* SerialRecord::Field(std::string_view name) const
{
    return const_cast<SerialRecord*>(this)->Field(name);
}

SerialGraph::~SerialGraph()
{
    // Fields are moved into one local list first, so freeing a long chain of records never
    // descends record by record.
    std::vector<SerialValue> released;
    for (const std::weak_ptr<SerialRecord>& weak : records)
        if (std::shared_ptr<SerialRecord> record = weak.lock())
        {
            for (SerialValue& field : record->fields)
                released.push_back(std::move(field));
            record->fields.clear();
        }
    records.clear();
    while (!released.empty())
        released.pop_back(); // each element frees iteratively through its own destructor
}
