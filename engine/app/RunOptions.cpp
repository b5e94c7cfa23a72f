/*
 * Writes a run's seed and data folder into engine-wide state; an empty folder changes nothing.
 */
#include "engine/app/RunOptions.h"

#include "engine/math/Random.h"
#include "engine/platform/Application.h"

void RunOptions::ApplySeedAndDataFolder() const
{
    Random::Global().SetSeed(seed.value_or(Random::DefaultSeed));
    if (!dataDir.empty())
        Application::SetPersistentDataPath(dataDir);
}
