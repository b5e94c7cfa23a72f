#include "engine/core/MethodList.h"

#include "engine/core/Component.h"

#include <memory>
#include <typeindex>

const MethodList::Call* MethodList::Find(std::string_view name) const
{
    auto found = calls.find(std::string(name));
    return found == calls.end() ? nullptr : &found->second;
}

const MethodList& MethodList::For(Component& component)
{
    // Method lists depend on the class only, so one table per class serves every run.
    static std::unordered_map<std::type_index, std::unique_ptr<MethodList>> tables;
    std::unique_ptr<MethodList>& table = tables[std::type_index(typeid(component))];
    if (!table)
    {
        table = std::make_unique<MethodList>();
        component.ListMethods(*table);
    }
    return *table;
}
