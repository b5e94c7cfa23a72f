#include "engine/core/ComponentTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <unordered_map>

namespace
{
struct Registry
{
    std::unordered_map<std::string, ComponentTypes::Factory> factories;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, ComponentTypes::Factory> copyFactories;
};

Registry& Types()
{
    static Registry registry;
    return registry;
}
} // namespace

bool ComponentTypes::Add(std::string name, std::type_index type, Factory factory)
{
    Registry& registry = Types();
    if (registry.factories.contains(name))
    {
        Log::Error("ComponentTypes: '", name, "' is registered twice; keeping the first");
        return false;
    }
    registry.names.emplace(type, name);
    registry.copyFactories.emplace(type, factory);
    registry.factories.emplace(std::move(name), std::move(factory));
    return true;
}

Component* ComponentTypes::Create(std::string_view name, GameObject& object)
{
    Registry& registry = Types();
    auto found = registry.factories.find(std::string(name));
    return found == registry.factories.end() ? nullptr : &found->second(object);
}

bool ComponentTypes::IsRegistered(std::string_view name)
{
    return Types().factories.contains(std::string(name));
}

std::string ComponentTypes::NameOf(const Component& component)
{
    Registry& registry = Types();
    auto found = registry.names.find(std::type_index(typeid(component)));
    return found == registry.names.end() ? TypeName(typeid(component)) : found->second;
}

bool ComponentTypes::AddCopyFactory(std::type_index type, Factory factory)
{
    Types().copyFactories.emplace(type, std::move(factory));
    return true;
}

Component* ComponentTypes::CreateLike(const Component& original, GameObject& object)
{
    Registry& registry = Types();
    auto found = registry.copyFactories.find(std::type_index(typeid(original)));
    return found == registry.copyFactories.end() ? nullptr : &found->second(object);
}
