#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <type_traits>

class Template;
class Transform;

// Copies an object tree: a template's prototype or a live object (with its current reflected
// values). The copy is named "<name>(Clone)", goes to the parent's scene (else the active scene),
// and, when the original is active, runs its whole OnCreate/OnEnable batch before Instantiate
// returns; a copy of an inactive original stays inactive. References between objects inside the
// copied tree point into the copy; references outside it stay as they are.
//
//   GameObject* car = Instantiate("Car", position, rotation); // by template name
//   GameObject& twin = Instantiate(original, parent, false);
//
// Only component classes that AddComponent<T> or ComponentTypes::Register<T> has seen can be copied;
// others are left out with a logged error.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// By template; null and a logged error when the template is missing.
GameObject* Instantiate(const Template* source, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Template* source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The copy's component that corresponds to `original` (same place on the copied object).
template <typename T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false)
{
    const GameObject& source = original.GetGameObject();
    GameObject& copy = Instantiate(source, parent, worldPositionStays);
    for (std::size_t i = 0; i < source.GetComponentCount(); ++i)
        if (&source.GetComponentAt(i) == &original)
            return static_cast<T&>(copy.GetComponentAt(i));
    return *copy.GetComponent<T>();
}
