#pragma once

#include <string_view>

// The player's standing with each faction. The profile keeps it as two parallel arrays: the
// faction numbers and their relation values.
class FactionsManager
{
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    static void ClearPlayerRelations();
};
