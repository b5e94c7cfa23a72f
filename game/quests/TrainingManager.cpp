#include "game/quests/TrainingManager.h"

#include "game/core/BaseProfile.h"

void TrainingManager::ClearCompletedTrainingsInfo()
{
    BaseProfile::ClearArray(CompletedTrainingsArrayName);
}
