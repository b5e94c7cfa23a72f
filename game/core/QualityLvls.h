#pragma once

// The four quality levels as the settings buttons name them.
enum class QualityLvls
{
    Low = 0,
    Mid = 1,
    High = 2,
    Ultra = 3,
};
