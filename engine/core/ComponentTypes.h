#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

class GameObject;

// The component classes that documents may name. Each class registers once, from its own .cpp:
//
//   static const bool blinkerType = ComponentTypes::Register<Blinker>("Blinker");
//
// A document then lists {"type": "Blinker", ...}. The registered name is also what copies and the
// inspector show.
class ComponentTypes
{
public:
    using Factory = std::function<Component&(GameObject&)>;

    template <typename T> static bool Register(std::string name)
    {
        return Add(std::move(name), std::type_index(typeid(T)),
                   [](auto& object) -> Component& { return object.template AddComponent<T>(); });
    }

    // Every class AddComponent<T> has seen can be copied by Instantiate, registered or not.
    template <typename T> static void Remember()
    {
        if constexpr (std::is_default_constructible_v<T>)
        {
            static const bool remembered =
                AddCopyFactory(std::type_index(typeid(T)),
                               [](auto& object) -> Component& { return object.template AddComponent<T>(); });
            (void)remembered;
        }
    }

    // Adds a component of the same class as original; null when the class was never seen.
    static Component* CreateLike(const Component& original, GameObject& object);

    // Adds a component of the named type to the object; null (and no log: the caller names the
    // document) when the name is not registered.
    static Component* Create(std::string_view name, GameObject& object);
    static bool IsRegistered(std::string_view name);
    // The registered name of a component's class, or its C++ class name when it has none.
    static std::string NameOf(const Component& component);

private:
    static bool Add(std::string name, std::type_index type, Factory factory);
    static bool AddCopyFactory(std::type_index type, Factory factory);
};
