#include "game/quests/SubUITask.h"

const SerialRecordBinding<SubUITask>& SubUITask::SerialBinding()
{
    static SerialRecordBinding<SubUITask> binding("Game.GlobalComponent.Qwest.SubUITask", false);
    static const bool registered = (binding.Field("needPanel", &SubUITask::needPanel)
                                        .Field("requaedPanel", &SubUITask::requaedPanel)
                                        .Register(),
                                    true);
    (void)registered;
    return binding;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<SubUITask>::Type(), true);
} // namespace
