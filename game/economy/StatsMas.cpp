#include "game/economy/StatsMas.h"

#include "engine/core/FieldVisitor.h"

#include <vector>

void StatsMas::Reflect(FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("stat", stat);
    std::vector<float> levels(values.begin(), values.end());
    visitor.Field("values", levels);
    // Six values or none: a shorter or longer list would index past them at some level.
    if (levels.size() == values.size())
        std::copy(levels.begin(), levels.end(), values.begin());
    visitor.Field("bonusvalue", bonusvalue);
}
