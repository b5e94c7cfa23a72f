#pragma once

#include "engine/core/Component.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

// dynamic_cast of a component to a class or mix-in interface (a rigidbody, a layout controller, a
// pointer handler), remembering for each concrete class whether the cast succeeds. GetComponent asks
// such questions of every component of an object, the UI several times a frame, and a cast that fails
// searches the whole class hierarchy; this way only classes that have the type pay for a cast.
template <typename T> T* ComponentCast(Component& component)
{
    const std::type_info* type = &typeid(component);
    if constexpr (std::is_base_of_v<Component, T>)
    {
        if (type == &typeid(T)) // the common question: is this the RectTransform, the CanvasGroup
            return static_cast<T*>(&component);
        if constexpr (std::is_final_v<T>)
            return nullptr; // nothing else can be one
    }
    static std::unordered_map<const std::type_info*, bool> hasType;
    auto known = hasType.find(type);
    if (known == hasType.end())
        known = hasType.emplace(type, dynamic_cast<T*>(&component) != nullptr).first;
    return known->second ? dynamic_cast<T*>(&component) : nullptr;
}
