#pragma once

#include "game/core/SerialValue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

enum class SerialKind
{
    General, // "System.Object": any registered kind, always tagged
    Plain,
    Enum,
    Record,
    Array,
    Dictionary,
};

enum class PlainKind
{
    Int32,
    Int64,
    Bool,
    Float,
    Double,
    String,
};

struct SerialField
{
    std::string name;
    const SerialType* type;
};

// One entry of the closed type table: what a "$type" text may name and how that kind is built.
struct SerialType
{
    std::string name;    // the "$type" text
    std::string library; // the display name of the library defining it, for generic names
    SerialKind kind = SerialKind::General;
    PlainKind plain = PlainKind::Int32;
    std::vector<std::pair<std::string, std::int64_t>> members; // Enum, in declaration order
    std::vector<SerialField> fields;                           // Record, in declaration order
    bool shared = false;                  // Record: a class, kept by identity ($id, $ref)
    const SerialType* base = nullptr;     // Record: the class it derives from, none for a root
    const SerialType* element = nullptr;  // Array
    const SerialType* key = nullptr;      // Dictionary
    const SerialType* value = nullptr;    // Dictionary
    std::function<SerialValue()> factory; // the default-constructed value

    const char* MemberName(std::int64_t value) const; // null when the value has no name
    bool FindMember(std::string_view name, std::int64_t& value) const;
    int FieldIndex(std::string_view name) const; // -1 when missing
    // Whether a dictionary of this type writes as an object: its keys write as JSON strings.
    bool HasTextKeys() const;
    // Whether a value of this type may stand where `declared` is declared: the same type, a record
    // deriving from it, or an array or list of the same element (the document writes both alike).
    bool Fits(const SerialType& declared) const;
};

// The closed table of kinds the tagged JSON layer may build. A "$type" that is not here is
// unreadable: no text ever chooses what gets constructed. The built-in kinds stand from the first
// use; each game folder enters its own stored kinds from a static initialiser of its own, so a
// general read knows every stored name before the game's first frame.
class SerialTypeRegistry
{
public:
    static constexpr std::string_view CoreLibrary =
        "herocity.core, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view GameLibrary =
        "herocity.game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view DictionaryGeneric = "Herocity.Collections.Dictionary`2";
    static constexpr std::string_view ListGeneric = "Herocity.Collections.List`1";

    static SerialTypeRegistry& Instance();

    // The entry a "$type" text names; null when none does.
    const SerialType* Find(std::string_view name) const;
    const SerialType& General() const { return *general; }
    const SerialType& Plain(PlainKind kind) const { return *plains[static_cast<int>(kind)]; }

    const SerialType& RegisterEnum(std::string name, std::string_view library,
                                   std::vector<std::pair<std::string, std::int64_t>> members);
    const SerialType& RegisterRecord(std::string name, std::string_view library, bool shared,
                                     std::vector<SerialField> fields, std::function<SerialValue()> factory,
                                     const SerialType* base = nullptr);
    // Gives a record entered with no fields its fields and factory: the way for two record kinds
    // that hold each other (a point and its links) to be entered one after the other.
    void DefineFields(const SerialType& record, std::vector<SerialField> fields,
                      std::function<SerialValue()> factory);
    // "X[]" for the element type X; registered once, later calls return the same entry.
    const SerialType& ArrayOf(const SerialType& element);
    // The generic list name of the element type; registered once. It reads and writes as an array.
    const SerialType& ListOf(const SerialType& element);
    // The generic dictionary name of the key and value types; registered once.
    const SerialType& DictionaryOf(const SerialType& key, const SerialType& value);

    // A generic type's name in the table's pattern: the generic's name, then each argument as
    // "[<full name>, <library>]", the arguments joined by commas inside one more pair of brackets.
    static std::string GenericTypeName(std::string_view generic,
                                       std::initializer_list<const SerialType*> arguments);

private:
    SerialTypeRegistry();
    SerialType& Add(SerialType type);

    std::deque<SerialType> types; // stable addresses
    std::unordered_map<std::string, const SerialType*> byName;
    const SerialType* general = nullptr;
    const SerialType* plains[6] = {};
};
