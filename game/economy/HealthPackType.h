#pragma once

// The sizes of health pack a pickup drop may ask for; Random leaves the choice to the drop.
enum class HealthPackType
{
    Random = -1,
    Small = 0,
    Medium = 1,
    Large = 2,
};
