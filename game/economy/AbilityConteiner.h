#pragma once

#include "game/core/SerialTraits.h"

#include <cstdint>
#include <vector>

// One group of ability slots in the saved loadout: an ability item ID per slot, 0 for an empty one.
struct AbilityConteiner
{
    AbilityConteiner() = default;
    explicit AbilityConteiner(int slots) : Conteiner(static_cast<std::size_t>(slots), 0) {}

    std::vector<std::int32_t> Conteiner;

    static const SerialRecordBinding<AbilityConteiner>& SerialBinding();
};

template <> struct SerialTraits<AbilityConteiner> : SerialRecordTraits<AbilityConteiner>
{
};
