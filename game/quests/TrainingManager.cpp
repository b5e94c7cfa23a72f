/*
 * Hooks the clearing of the finished hints into the profile reset during static initialization, so
 * the reset code needn't know this class.
 */
#include "game/quests/TrainingManager.h"

#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

namespace
{
// This folder's part of the profile reset.
const bool progressReset =
    ProgressResets::Game().Register(ProgressPart::CompletedTrainings, "TrainingManager",
                                    [] { TrainingManager::ClearCompletedTrainingsInfo(); });
} // namespace

void TrainingManager::ClearCompletedTrainingsInfo()
{
    BaseProfile::ClearArray(CompletedTrainingsArrayName);
}
