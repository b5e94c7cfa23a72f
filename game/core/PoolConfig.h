#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <typeindex>
#include <vector>

// The settings and counts of one pool.
struct PoolConfig
{
    static constexpr int DefaultInitialCount = 2;
    static constexpr int DefaultMaximumCount = 100;

    PoolConfig(GameObject& prefab, int initialCount);

    // Init or DeInit on every component of the copy's root whose class is recorded: for each recorded
    // class, every component of exactly that class. A template with two components of one class
    // records it twice, so each of them hears the call twice.
    void InitComponents(GameObject& copy) const;
    void DeInitComponents(GameObject& copy) const;

    const std::string& GetPoolName() const { return poolName; } // the template's name when made
    GameObject* GetWrapper() const { return wrapper.Get(); }
    int GetItemsInUse() const { return itemsInUse; }

    Ref<GameObject> Prefab;
    int InitialCount = DefaultInitialCount;
    int MaximumCount = DefaultMaximumCount; // copies out at once, and copies in all once made on demand
    // One entry per component of the template's root that implements IInitable, in component order.
    std::vector<std::type_index> InitableComponents;

private:
    friend class PoolManager;

    std::string poolName;
    Ref<GameObject> wrapper; // the holder "<name>_Pool" the vacant copies lie under
    int itemsInUse = 0;      // copies of this pool that are out
};
