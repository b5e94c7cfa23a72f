#include "game/economy/StatsList.h"

#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

namespace
{
// A profile reset clears the stored value of every name in the list.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::StatNames, "StatsList",
                                                           [] { BaseProfile::ClearNames(StatsListNames); });
} // namespace
