#pragma once

#include "game/core/SerialTraits.h"
#include "game/core/SerialValue.h"

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class BaseTask;
class Qwest;

// Turns the records of one read quest document into its quest and task objects, one object per
// record however often the document refers to it.
class QwestLinks
{
public:
    virtual ~QwestLinks() = default;
    virtual Qwest* QwestOf(const SerialValue& value) = 0;   // null for null
    virtual BaseTask* TaskOf(const SerialValue& value) = 0; // null for null
};

// The declared types of the fields that link quests and tasks. The two record kinds are entered
// without fields first, so that the records can name each other in their fields afterwards.
struct QwestLinkTypes
{
    const SerialType* qwest = nullptr;
    const SerialType* task = nullptr;
    const SerialType* tasks = nullptr;     // BaseTask[]
    const SerialType* qwestTree = nullptr; // the generic list of quests

    static const QwestLinkTypes& Get();
};

template <typename M> struct QwestFieldTraits
{
    static const SerialType& Type() { return SerialTraits<M>::Type(); }
    static bool Read(const SerialValue& value, M& out, QwestLinks&)
    {
        return SerialTraits<M>::FromValue(value, out);
    }
};

template <> struct QwestFieldTraits<BaseTask*>
{
    static const SerialType& Type() { return *QwestLinkTypes::Get().task; }
    static bool Read(const SerialValue& value, BaseTask*& out, QwestLinks& links)
    {
        out = links.TaskOf(value);
        return true;
    }
};

template <> struct QwestFieldTraits<Qwest*>
{
    static const SerialType& Type() { return *QwestLinkTypes::Get().qwest; }
    static bool Read(const SerialValue& value, Qwest*& out, QwestLinks& links)
    {
        out = links.QwestOf(value);
        return true;
    }
};

template <> struct QwestFieldTraits<std::vector<BaseTask*>>
{
    static const SerialType& Type() { return *QwestLinkTypes::Get().tasks; }
    static bool Read(const SerialValue& value, std::vector<BaseTask*>& out, QwestLinks& links)
    {
        out.clear();
        for (const SerialValue& item : value.Items())
            out.push_back(links.TaskOf(item));
        return true;
    }
};

template <> struct QwestFieldTraits<std::vector<Qwest*>>
{
    static const SerialType& Type() { return *QwestLinkTypes::Get().qwestTree; }
    static bool Read(const SerialValue& value, std::vector<Qwest*>& out, QwestLinks& links)
    {
        out.clear();
        for (const SerialValue& item : value.Items())
            out.push_back(links.QwestOf(item));
        return true;
    }
};

// The data fields of a quest or task kind, listed once by the kind (its own and its bases'):
// their names and declared types for the type table, and how each is read into an object. A
// member the document leaves out keeps the value the kind's constructor gives it.
template <typename T> class QwestRecordBinding
{
public:
    template <typename M, typename C>
    requires std::derived_from<T, C> QwestRecordBinding& Field(std::string name, M C::*member)
    {
        M T::*own = member;
        fields.push_back({std::move(name), &QwestFieldTraits<M>::Type()});
        readers.push_back([own](const SerialValue& value, T& object, QwestLinks& links) {
            return value.IsNull() || QwestFieldTraits<M>::Read(value, object.*own, links);
        });
        return *this;
    }

    const std::vector<SerialField>& Fields() const { return fields; }

    // False, naming the field, for a value that does not convert.
    bool Read(const SerialRecord& record, T& object, QwestLinks& links, std::string& error) const
    {
        for (std::size_t i = 0; i < readers.size() && i < record.fields.size(); ++i)
            if (!readers[i](record.fields[i], object, links))
            {
                error = "the field " + fields[i].name + " of a " + record.type->name + " does not fit";
                return false;
            }
        return true;
    }

private:
    std::vector<SerialField> fields;
    std::vector<std::function<bool(const SerialValue&, T&, QwestLinks&)>> readers;
};
