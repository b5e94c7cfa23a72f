#pragma once

// What a respawner keeps at its spot.
enum class RespawnedObjectType
{
    None = -1,
    Entity = 0,
    Pickup = 1,
    CollectionItem = 2,
    Boss = 3,
};
