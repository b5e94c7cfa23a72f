#pragma once

#include <functional>

// Process-lifetime state (a static counter, a class-wide cache) registers how to return to its first
// value; the runner runs every reset between tests and a full restart of the game runs them too.
//
//   int Spawner::spawnedTotal = 0;
//   static const bool spawnedTotalReset = StaticReset::Register([] { Spawner::spawnedTotal = 0; });
class StaticReset
{
public:
    static bool Register(std::function<void()> reset); // returns true, for the static's initializer
    static void RunAll();                              // in registration order
};
