/*
 * Numbers component classes in the order they are first asked about.
 */
#include "engine/core/ComponentClass.h"

#include <typeindex>
#include <unordered_map>

std::uint32_t ComponentClass::Assign(const std::type_info& type)
{
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    // Starts at 1 because 0 means unassigned in Component::classIndex.
    return numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1)).first->second;
}
