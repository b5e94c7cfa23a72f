#pragma once

namespace RopeNamespace
{
// The rope line's stages. `decreasing` is the straight line held on its target, `dragDecreasing` the
// line drawn back in; `fail` is kept for its number and never entered.
enum class State
{
    disabled = 0,
    increasing = 1,
    straightening = 2,
    decreasing = 3,
    dragDecreasing = 4,
    fail = 5,
};
} // namespace RopeNamespace
