/*
 * Looks up a component class's callable methods by name and turns text arguments into the type a
 * method takes. An argument that doesn't fit is logged and replaced by a default, so the call
 * still goes ahead.
 */
#include "engine/core/MethodList.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <charconv>

#include <memory>
#include <typeindex>

namespace
{
template <typename Number> Number NumberFromText(const std::string& text, Number fallback, const char* kind)
{
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "3.5" read as an int gives 3 without an error but stops at the dot,
    // while "fast" fails outright.
    if (error == std::errc() && stop == end)
        return value;
    Log::Error("MethodList: argument '", text, "' is not ", kind, "; calling with ", fallback);
    return fallback;
}
} // namespace

void MethodList::WrongKind(const MethodArgument& argument)
{
    // Must keep the order of the alternatives in MethodArgument, because its index picks the word.
    static const char* const Kinds[] = {"nothing", "a bool", "an int", "a float", "a string"};
    Log::Error("MethodList: a method was called with ", Kinds[argument.index()],
               " it does not take; calling with its default");
}

bool MethodList::FromText(const std::string& text, bool fallback)
{
    if (text == "true" || text == "True")
        return true;
    if (text == "false" || text == "False")
        return false;
    Log::Error("MethodList: argument '", text, "' is not true or false; calling with ",
               fallback ? "true" : "false");
    return fallback;
}

int MethodList::FromText(const std::string& text, int fallback)
{
    return NumberFromText(text, fallback, "a whole number");
}

float MethodList::FromText(const std::string& text, float fallback)
{
    return NumberFromText(text, fallback, "a number");
}

const MethodList::Call* MethodList::Find(std::string_view name) const
{
    auto found = calls.find(std::string(name));
    return found == calls.end() ? nullptr : &found->second;
}

const MethodList& MethodList::For(Component& component)
{
    // Method lists depend on the class only, so one table per class serves every run.
    static std::unordered_map<std::type_index, std::unique_ptr<MethodList>> tables;
    // typeid gives the object's actual class, so a subclass gets its own table, inherited methods
    // included.
    std::unique_ptr<MethodList>& table = tables[std::type_index(typeid(component))];
    if (!table)
    {
        table = std::make_unique<MethodList>();
        // Whichever instance comes first fills the table for its whole class, so ListMethods must
        // not depend on an instance's state.
        component.ListMethods(*table);
    }
    return *table;
}
