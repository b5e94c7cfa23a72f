#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <typeinfo>

// A small dense number for each concrete component class, given the first time one of its
// components is asked and kept in the component. Per-class answers (does this class cast to T, does
// it use a hook) then live in plain arrays indexed by it, with no type-map lookup per question.
class ComponentClass
{
public:
    // From 1 up; the same for every component of one class.
    static std::uint32_t IndexOf(Component& component)
    {
        if (component.classIndex == 0)
            component.classIndex = Assign(typeid(component));
        return component.classIndex;
    }

private:
    static std::uint32_t Assign(const std::type_info& type);
};
