#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"

#include <cstdint>
#include <type_traits>
#include <vector>

// dynamic_cast of a component to a class or mix-in interface (a rigidbody, a layout controller, a
// pointer handler), remembering for each concrete class whether the cast succeeds. GetComponent asks
// such questions of every component of an object, the physics world and the UI thousands of times a
// frame, and a cast that fails searches the whole class hierarchy; this way a question costs an array
// read, and only classes that have the type pay for a cast (none at all for component classes).
template <typename T> T* ComponentCast(Component& component)
{
    static std::vector<std::int8_t> isType; // per class index: 0 not asked yet, 1 a T, -1 not one
    const std::uint32_t index = ComponentClass::IndexOf(component);
    if (index >= isType.size())
        isType.resize(index + 1, 0);
    std::int8_t& known = isType[index];
    if (known == 0)
        known = dynamic_cast<T*>(&component) ? 1 : -1;
    if (known < 0)
        return nullptr;
    // The class was seen to be a T: a plain down-cast is exact wherever the language allows one.
    if constexpr (requires(Component* base) { static_cast<T*>(base); })
        return static_cast<T*>(&component);
    else
        return dynamic_cast<T*>(&component);
}

// The same for a component held as const: only the class's number is ever written into it.
template <typename T> const T* ComponentCast(const Component& component)
{
    return ComponentCast<T>(const_cast<Component&>(component));
}
