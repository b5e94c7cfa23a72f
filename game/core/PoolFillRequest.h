#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

struct PoolConfig;

// A queued refill of one pool, served one copy per refill period.
struct PoolFillRequest
{
    std::vector<Ref<GameObject>>* VacantObjects; // the pool's vacant list, owned by the manager
    PoolConfig* Config;
    int ToFillCount; // copies still to make
};
