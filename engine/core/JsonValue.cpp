/*
 * Builds, copies, compares and frees JSON trees by keeping a vector of nodes still to visit. Copy
 * assignment makes a full copy first and hands it to move assignment, which in turn leaves the old
 * tree to the destructor, so a change to one of these affects the others. Append and Set turn a
 * null into a container, and lookups scan the members in order.
 */
#include "engine/core/JsonValue.h"

#include <cmath>
#include <utility>

namespace
{
bool HasChildren(const JsonValue& value)
{
    return !value.Items().empty() || !value.Members().empty();
}

// Moves value's children that have children of their own onto pending, so that value then dies
// without descending. Leaves are destroyed on the spot.
void TakeNestedChildren(JsonValue& value, std::vector<JsonValue>& pending)
{
    for (JsonValue& item : value.Items())
        if (HasChildren(item))
            pending.push_back(std::move(item));
    for (JsonMember& member : value.Members())
        if (HasChildren(member.value))
            pending.push_back(std::move(member.value));
    // The moved-from children still in these lists hold empty vectors, so their destructors return
    // at the first check.
    value.Items().clear();
    value.Members().clear();
}
} // namespace

// The text keeps what the double may round: 9007199254740993 becomes the double 9007199254740992,
// while the text still ends in 993.
JsonValue::JsonValue(std::int64_t value)
    : type(JsonType::Number), number(static_cast<double>(value)), text(std::to_string(value))
{
}

JsonValue JsonValue::MakeArray()
{
    JsonValue value;
    value.type = JsonType::Array;
    return value;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue value;
    value.type = JsonType::Object;
    return value;
}

JsonValue JsonValue::MakeNumber(double value, std::string text)
{
    JsonValue result(value);
    result.text = std::move(text);
    return result;
}

JsonValue::JsonValue(const JsonValue& other)
    : type(other.type), flag(other.flag), number(other.number), text(other.text)
{
    std::vector<std::pair<const JsonValue*, JsonValue*>> pending{{&other, this}};
    while (!pending.empty())
    {
        // The pair is copied out before the pop, because the pushes below may reallocate pending.
        auto [source, target] = pending.back();
        pending.pop_back();
        // Children are sized first, so the addresses pushed below stay put.
        target->items.resize(source->items.size());
        for (std::size_t i = 0; i < source->items.size(); ++i)
        {
            const JsonValue& from = source->items[i];
            JsonValue& to = target->items[i];
            CopyScalars(from, to);
            pending.emplace_back(&from, &to);
        }
        target->members.resize(source->members.size());
        for (std::size_t i = 0; i < source->members.size(); ++i)
        {
            const JsonMember& from = source->members[i];
            JsonMember& to = target->members[i];
            to.key = from.key;
            CopyScalars(from.value, to.value);
            pending.emplace_back(&from.value, &to.value);
        }
    }
}

void JsonValue::CopyScalars(const JsonValue& from, JsonValue& to)
{
    to.type = from.type;
    to.flag = from.flag;
    to.number = from.number;
    to.text = from.text;
}

// The full copy exists before this value changes, so other may sit inside this tree, and an
// allocation that throws leaves the old content in place.
JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other)
        *this = JsonValue(other);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    // Without this check a self-move would hand the content to discarded and leave the value
    // without its text and children.
    if (this == &other)
        return *this;
    // The old tree goes into a local that dies iteratively; other may live inside it, and its
    // buffers move with it, so it stays valid until taken below.
    JsonValue discarded(std::move(*this));
    type = other.type;
    flag = other.flag;
    number = other.number;
    text = std::move(other.text);
    items = std::move(other.items);
    members = std::move(other.members);
    return *this;
}

JsonValue::~JsonValue()
{
    // Ends the chain: nodes destroyed by the loop below come back here already emptied, so they
    // return instead of starting loops of their own.
    if (!HasChildren(*this))
        return;
    std::vector<JsonValue> pending;
    TakeNestedChildren(*this, pending);
    while (!pending.empty())
    {
        // Taken out before the pop, since TakeNestedChildren pushes onto the same vector. For
        // [[[]],1] the 1 dies with the root's list, [[]] passes through pending, and its inner []
        // dies as a leaf.
        JsonValue value = std::move(pending.back());
        pending.pop_back();
        TakeNestedChildren(value, pending);
    }
}

const std::string& JsonValue::GetString() const
{
    // Static, so the returned reference outlives the call. A number's kept text is not given out
    // here, only through NumberText.
    static const std::string empty;
    return type == JsonType::String ? text : empty;
}

std::size_t JsonValue::Size() const
{
    if (type == JsonType::Array)
        return items.size();
    if (type == JsonType::Object)
        return members.size();
    return 0;
}

JsonValue& JsonValue::Append(JsonValue value)
{
    if (type == JsonType::Null)
        type = JsonType::Array;
    items.push_back(std::move(value));
    // The reference holds until items next reallocates, so a later Append to the same array can
    // end it.
    return items.back();
}

JsonValue& JsonValue::Set(std::string_view key, JsonValue value)
{
    if (type == JsonType::Null)
        type = JsonType::Object;
    if (JsonValue* existing = Find(key))
    {
        *existing = std::move(value);
        return *existing;
    }
    members.push_back({std::string(key), std::move(value)});
    return members.back().value;
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const JsonMember& member : members)
        if (member.key == key)
            return &member.value;
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

bool JsonValue::operator==(const JsonValue& other) const
{
    std::vector<std::pair<const JsonValue*, const JsonValue*>> pending{{this, &other}};
    while (!pending.empty())
    {
        auto [a, b] = pending.back();
        pending.pop_back();
        // Sizes are settled first, so the loops below can index b with a's bounds.
        if (a->type != b->type || a->items.size() != b->items.size() ||
            a->members.size() != b->members.size())
            return false;
        switch (a->type)
        {
        case JsonType::Bool:
            if (a->flag != b->flag)
                return false;
            break;
        case JsonType::Number:
            // Only the doubles count, not the kept text, so 1 stored as "1.0" equals a plain 1,
            // and -0.0 equals 0.0.
            if (a->number != b->number && !(std::isnan(a->number) && std::isnan(b->number)))
                return false;
            break;
        case JsonType::String:
            if (a->text != b->text)
                return false;
            break;
        default:
            break;
        }
        for (std::size_t i = 0; i < a->items.size(); ++i)
            pending.emplace_back(&a->items[i], &b->items[i]);
        for (std::size_t i = 0; i < a->members.size(); ++i)
        {
            if (a->members[i].key != b->members[i].key)
                return false;
            pending.emplace_back(&a->members[i].value, &b->members[i].value);
        }
    }
    return true;
}
