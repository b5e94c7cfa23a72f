/*
 * Keeps one table of type descriptions, looked up by name and compared by address. Each
 * registering method first looks its name up and otherwise builds a SerialType and passes it to
 * Add, which stores it and indexes its name. Entries point at one another as element, key, value
 * or base, so the rest of the code relies on their addresses staying fixed. The constructor enters
 * the built-in kinds in dependency order: the general one, the plain ones, then the containers
 * made from them.
 */
#include "game/core/SerialTypeRegistry.h"

#include <stdexcept>

const char* SerialType::MemberName(std::int64_t number) const
{
    // Members are tried in declaration order, so when two names share a number the first declared
    // is returned. The pointer refers to text held by this entry.
    for (const auto& [memberName, memberValue] : members)
        if (memberValue == number)
            return memberName.c_str();
    return nullptr;
}

bool SerialType::FindMember(std::string_view memberName, std::int64_t& number) const
{
    for (const auto& [candidate, memberValue] : members)
        if (candidate == memberName)
        {
            number = memberValue;
            return true;
        }
    // On failure the caller's number is left untouched.
    return false;
}

int SerialType::FieldIndex(std::string_view fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return static_cast<int>(i);
    return -1;
}

bool SerialType::HasTextKeys() const
{
    // Types without a key give false. A dictionary from Int32 to Int32 gives false, one from
    // String to Bool gives true.
    return key && (key->kind == SerialKind::Enum ||
                   (key->kind == SerialKind::Plain && key->plain == PlainKind::String));
}

bool SerialType::Fits(const SerialType& declared) const
{
    if (declared.kind == SerialKind::General)
        return true;
    // Comparing element addresses is enough because a name has only one entry. The match is exact:
    // an array of a derived record does not fit an array of its base.
    if (kind == SerialKind::Array && declared.kind == SerialKind::Array)
        return element == declared.element;
    // The walk goes from this type up to its root, so a derived record fits its base but a base
    // does not fit the derived one.
    for (const SerialType* type = this; type; type = type->base)
        if (type == &declared)
            return true;
    return false;
}

SerialTypeRegistry& SerialTypeRegistry::Instance()
{
    // Built on the first call, so static initialisers in other files can register kinds whatever
    // order they run in.
    static SerialTypeRegistry registry;
    return registry;
}

SerialTypeRegistry::SerialTypeRegistry()
{
    SerialType object;
    object.name = "System.Object";
    object.library = CoreLibrary;
    general = &Add(std::move(object));

    const std::pair<PlainKind, const char*> plainNames[] = {
        {PlainKind::Int32, "System.Int32"},   {PlainKind::Int64, "System.Int64"},
        {PlainKind::Bool, "System.Boolean"},  {PlainKind::Float, "System.Single"},
        {PlainKind::Double, "System.Double"}, {PlainKind::String, "System.String"},
    };
    for (const auto& entry : plainNames)
    {
        PlainKind kind = entry.first; // a plain local: lambdas may capture it under every compiler
        SerialType plain;
        plain.name = entry.second;
        plain.library = CoreLibrary;
        plain.kind = SerialKind::Plain;
        plain.plain = kind;
        plain.factory = [this, kind] {
            // Indexed by PlainKind, so the order must follow that enum and not the alternatives of
            // the variant: Bool is 2 here but comes first in the variant.
            static const SerialValue::Plain defaults[] = {std::int32_t{0}, std::int64_t{0}, false, 0.0f, 0.0,
                                                          std::string()};
            return kind == PlainKind::String ? SerialValue() // a string is a reference: null by default
                                             : SerialValue(Plain(kind), defaults[static_cast<int>(kind)]);
        };
        plains[static_cast<int>(kind)] = &Add(std::move(plain));
    }
    // The containers come after the loop because Plain() dereferences pointers the loop fills in.
    ArrayOf(*general);
    // The sales table and the quest status table.
    DictionaryOf(Plain(PlainKind::Int32), Plain(PlainKind::Int32));
    DictionaryOf(Plain(PlainKind::String), Plain(PlainKind::Bool));
}

SerialType& SerialTypeRegistry::Add(SerialType type)
{
    // A deque keeps references to its elements valid when it grows at the end; a vector could move
    // them and break every stored pointer.
    SerialType& entry = types.emplace_back(std::move(type));
    byName.emplace(entry.name, &entry);
    return entry;
}

const SerialType* SerialTypeRegistry::Find(std::string_view name) const
{
    auto found = byName.find(std::string(name));
    return found == byName.end() ? nullptr : found->second;
}

const SerialType& SerialTypeRegistry::RegisterEnum(std::string name, std::string_view library,
                                                   std::vector<std::pair<std::string, std::int64_t>> members)
{
    // A name already present wins: the new arguments are ignored and the first entry is returned.
    if (const SerialType* existing = Find(name))
        return *existing;
    SerialType type;
    type.name = std::move(name);
    type.library = library;
    type.kind = SerialKind::Enum;
    type.members = std::move(members);
    SerialType& entry = Add(std::move(type));
    // Set after Add because the lambda needs the entry's lasting address, not that of the local.
    // The default is number 0 even if no member has it.
    entry.factory = [&entry] { return SerialValue::Enum(entry, 0); };
    return entry;
}

const SerialType& SerialTypeRegistry::RegisterRecord(std::string name, std::string_view library, bool shared,
                                                     std::vector<SerialField> fields,
                                                     std::function<SerialValue()> factory,
                                                     const SerialType* base)
{
    if (const SerialType* existing = Find(name))
        return *existing;
    SerialType type;
    type.name = std::move(name);
    type.library = library;
    type.kind = SerialKind::Record;
    type.shared = shared;
    type.fields = std::move(fields);
    type.factory = std::move(factory);
    type.base = base;
    return Add(std::move(type));
}

void SerialTypeRegistry::DefineFields(const SerialType& record, std::vector<SerialField> fields,
                                      std::function<SerialValue()> factory)
{
    // The caller holds only a const reference, so the writable entry is found by address. A record
    // that already has fields is refused with the exception below.
    for (SerialType& type : types)
        if (&type == &record && type.kind == SerialKind::Record && type.fields.empty())
        {
            type.fields = std::move(fields);
            type.factory = std::move(factory);
            return;
        }
    throw std::logic_error("DefineFields: '" + record.name + "' is no record without fields");
}

const SerialType& SerialTypeRegistry::ArrayOf(const SerialType& element)
{
    std::string name = element.name + "[]";
    if (const SerialType* existing = Find(name))
        return *existing;
    SerialType type;
    type.name = std::move(name);
    // An array takes its element's library, whereas lists and dictionaries always take the core
    // one.
    type.library = element.library;
    type.kind = SerialKind::Array;
    type.element = &element;
    type.factory = [] { return SerialValue(); }; // arrays are references: null by default
    return Add(std::move(type));
}

const SerialType& SerialTypeRegistry::ListOf(const SerialType& element)
{
    std::string name = GenericTypeName(ListGeneric, {&element});
    if (const SerialType* existing = Find(name))
        return *existing;
    SerialType type;
    type.name = std::move(name);
    type.library = CoreLibrary;
    type.kind = SerialKind::Array;
    type.element = &element;
    type.factory = [] { return SerialValue(); }; // lists are references: null by default
    return Add(std::move(type));
}

const SerialType& SerialTypeRegistry::DictionaryOf(const SerialType& key, const SerialType& value)
{
    std::string name = GenericTypeName(DictionaryGeneric, {&key, &value});
    if (const SerialType* existing = Find(name))
        return *existing;
    SerialType type;
    type.name = std::move(name);
    type.library = CoreLibrary;
    type.kind = SerialKind::Dictionary;
    type.key = &key;
    type.value = &value;
    type.factory = [] { return SerialValue(); };
    return Add(std::move(type));
}

std::string SerialTypeRegistry::GenericTypeName(std::string_view generic,
                                                std::initializer_list<const SerialType*> arguments)
{
    std::string name(generic);
    name += '[';
    // Empty before the first argument and a comma afterwards, so two arguments A and B from
    // library L give "generic[[A, L],[B, L]]".
    const char* separator = "";
    for (const SerialType* argument : arguments)
    {
        name += separator;
        name += '[' + argument->name + ", " + argument->library + ']';
        separator = ",";
    }
    name += ']';
    return name;
}
