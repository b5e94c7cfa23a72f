#pragma once

// How badly a vehicle smokes: the stages its health passes on the way down.
enum class SmokeState
{
    None = 0,
    Low = 1,
    Medium = 2,
    Critical = 3, // on fire
};
