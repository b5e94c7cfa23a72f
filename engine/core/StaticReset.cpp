/*
 * Keeps the registered resets in a function-local static, so a registration made during another
 * file's static initialization finds a constructed list.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace
{
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

bool StaticReset::Register(std::function<void()> reset)
{
    Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::RunAll()
{
    for (const std::function<void()>& reset : Resets())
        reset();
}
