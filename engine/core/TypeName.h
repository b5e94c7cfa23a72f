#pragma once

#include <string>
#include <typeinfo>

// The readable name of a class as written in the code ("CameraManager", "game::Foo" in a namespace).
std::string TypeName(const std::type_info& type);

template <typename T> std::string TypeName()
{
    return TypeName(typeid(T));
}
