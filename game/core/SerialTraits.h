/*
 * Converts C++ values to tagged general values and back, choosing the conversion at compile time
 * from the static type. Containers and records convert their parts through the traits of the
 * element or field type, so nested types work by recursion. Reading first compares the value's
 * type entry by address with the expected one, which relies on the registry handing out one entry
 * per type. It reports a mismatch by returning false and leaves the target untouched. The general
 * template is only declared, so a type without a specialisation fails to compile.
 */
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/core/SerialTypeRegistry.h"
#include "game/core/SerialValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// How a C++ type meets the tagged layer: its entry in the type table, and the conversions to and
// from a general value. Each specialisation gives
//   static const SerialType& Type();
//   static SerialValue ToValue(const T&);
//   static bool FromValue(const SerialValue&, T&); // false when the value is not of Type()
template <typename T> struct SerialTraits;

template <typename T, PlainKind Kind> struct SerialPlainTraits
{
    static const SerialType& Type() { return SerialTypeRegistry::Instance().Plain(Kind); }
    static SerialValue ToValue(const T& value)
    {
        // The alternative is named outright, so the value is stored as exactly T with no implicit
        // conversion to another plain type.
        return SerialValue(Type(), SerialValue::Plain(std::in_place_type<T>, value));
    }
    static bool FromValue(const SerialValue& value, T& out)
    {
        // Has to precede std::get, which throws when the variant holds another alternative.
        if (value.Type() != &Type())
            return false;
        out = std::get<T>(value.GetPlain());
        return true;
    }
};

template <> struct SerialTraits<std::int32_t> : SerialPlainTraits<std::int32_t, PlainKind::Int32>
{
};
template <> struct SerialTraits<std::int64_t> : SerialPlainTraits<std::int64_t, PlainKind::Int64>
{
};
template <> struct SerialTraits<bool> : SerialPlainTraits<bool, PlainKind::Bool>
{
};
template <> struct SerialTraits<float> : SerialPlainTraits<float, PlainKind::Float>
{
};
template <> struct SerialTraits<double> : SerialPlainTraits<double, PlainKind::Double>
{
};
template <> struct SerialTraits<std::string> : SerialPlainTraits<std::string, PlainKind::String>
{
};

// An enumeration: its specialisation adds Type(), registering the member names once.
template <typename E> struct SerialEnumTraits
{
    static SerialValue ToValue(E value)
    {
        return SerialValue::Enum(SerialTraits<E>::Type(), static_cast<std::int64_t>(value));
    }
    static bool FromValue(const SerialValue& value, E& out)
    {
        if (value.Type() != &SerialTraits<E>::Type())
            return false;
        // Only the type is compared; the stored number is cast as it stands.
        out = static_cast<E>(value.EnumValue());
        return true;
    }
};

template <typename T> struct SerialTraits<std::vector<T>>
{
    static const SerialType& Type()
    {
        // The registry is asked once per element type, and later calls reuse the reference. Asking
        // for the element's type first registers nested types from the inside out.
        static const SerialType& type = SerialTypeRegistry::Instance().ArrayOf(SerialTraits<T>::Type());
        return type;
    }
    static SerialValue ToValue(const std::vector<T>& values)
    {
        std::vector<SerialValue> items;
        items.reserve(values.size());
        for (const T& value : values)
            items.push_back(SerialTraits<T>::ToValue(value));
        return SerialValue::Array(Type(), std::move(items));
    }
    static bool FromValue(const SerialValue& value, std::vector<T>& out)
    {
        if (value.Type() != &Type())
            return false;
        // Filled apart from out, so a bad element halfway through leaves the caller's vector as it
        // was.
        std::vector<T> result(value.Items().size());
        for (std::size_t i = 0; i < result.size(); ++i)
        {
            // Read into a local because an element of std::vector<bool> is a proxy that cannot
            // bind to bool&.
            T element{};
            if (!SerialTraits<T>::FromValue(value.Items()[i], element))
                return false;
            result[i] = std::move(element);
        }
        out = std::move(result);
        return true;
    }
};

template <typename K, typename V> struct SerialTraits<OrderedMap<K, V>>
{
    static const SerialType& Type()
    {
        static const SerialType& type =
            SerialTypeRegistry::Instance().DictionaryOf(SerialTraits<K>::Type(), SerialTraits<V>::Type());
        return type;
    }
    static SerialValue ToValue(const OrderedMap<K, V>& map)
    {
        // Entries follow the map's own iteration order, and reading back sets them in the order
        // they were stored.
        std::vector<SerialValue::Entry> entries;
        for (const auto& [key, value] : map)
            entries.emplace_back(SerialTraits<K>::ToValue(key), SerialTraits<V>::ToValue(value));
        return SerialValue::Dictionary(Type(), std::move(entries));
    }
    static bool FromValue(const SerialValue& value, OrderedMap<K, V>& out)
    {
        if (value.Type() != &Type())
            return false;
        // As with vectors, one bad key or value rejects the whole map and leaves out unchanged.
        OrderedMap<K, V> result;
        for (const auto& [keyValue, entryValue] : value.Entries())
        {
            K key{};
            V element{};
            if (!SerialTraits<K>::FromValue(keyValue, key) ||
                !SerialTraits<V>::FromValue(entryValue, element))
                return false;
            result.Set(key, std::move(element));
        }
        out = std::move(result);
        return true;
    }
};

// A record's stored fields, listed once: they give its table entry (names, declared types, the
// default-constructed value) and both conversions. T lists them in a static SerialBinding():
//   static const SerialRecordBinding<Loadout>& SerialBinding();
template <typename T> class SerialRecordBinding
{
public:
    SerialRecordBinding(std::string name, bool shared) : name(std::move(name)), shared(shared) {}

    template <typename M> SerialRecordBinding& Field(std::string fieldName, M T::*member)
    {
        // Asks for the field's type at once, so a nested record's binding is reached while this
        // one is still being built.
        fields.push_back({std::move(fieldName), &SerialTraits<M>::Type()});
        writers.push_back([member](const T& object) { return SerialTraits<M>::ToValue(object.*member); });
        readers.push_back([member](const SerialValue& value, T& object) {
            return SerialTraits<M>::FromValue(value, object.*member);
        });
        return *this;
    }

    // Enters the record in the table; call once, after the fields.
    SerialRecordBinding& Register()
    {
        // The callback holds this, so the binding must stay at its address for as long as the
        // callback can be called. It builds the default value from T{}, which needs a default
        // constructor.
        type = &SerialTypeRegistry::Instance().RegisterRecord(name, SerialTypeRegistry::GameLibrary, shared,
                                                              fields, [this] { return ToValue(T{}); });
        return *this;
    }

    // Valid only after Register, which sets the pointer.
    const SerialType& Type() const { return *type; }

    SerialValue ToValue(const T& object) const
    {
        auto record = std::make_shared<SerialRecord>();
        record->type = type;
        for (const auto& write : writers)
            record->fields.push_back(write(object));
        return SerialValue::Record(std::move(record));
    }

    bool FromValue(const SerialValue& value, T& out) const
    {
        const SerialRecord* record = value.RecordHandle().get();
        // A missing record is refused like a wrong type. The size is compared before the loop,
        // which indexes the record's fields by the number of readers.
        if (value.Type() != type || !record || record->fields.size() != readers.size())
            return false;
        // Starts from the defaults and is moved to out only when each reader has succeeded, so a
        // failure never leaves a half-read object behind.
        T result{};
        for (std::size_t i = 0; i < readers.size(); ++i)
            if (!readers[i](record->fields[i], result))
                return false;
        out = std::move(result);
        return true;
    }

private:
    std::string name;
    bool shared;
    std::vector<SerialField> fields;
    std::vector<std::function<SerialValue(const T&)>> writers;
    std::vector<std::function<bool(const SerialValue&, T&)>> readers;
    const SerialType* type = nullptr;
};

// Lets a record serve as a field or element of other types by forwarding to the binding that T
// itself provides.
template <typename T> struct SerialRecordTraits
{
    static const SerialType& Type() { return T::SerialBinding().Type(); }
    static SerialValue ToValue(const T& value) { return T::SerialBinding().ToValue(value); }
    static bool FromValue(const SerialValue& value, T& out)
    {
        return T::SerialBinding().FromValue(value, out);
    }
};
