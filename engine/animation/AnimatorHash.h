#pragma once

#include <string_view>

// Parameter, state and tag names become ids once, so the per-frame writes of a hundred NPCs compare
// integers, never strings. The same name always gives the same id, in every run and on every machine.
class AnimatorHash
{
public:
    static int FromName(std::string_view name);
};
