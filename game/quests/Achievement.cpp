#include "game/quests/Achievement.h"

const SerialRecordBinding<Achievement::SaveLoadAchievmentStruct>& Achievement::SaveLoadAchievmentStruct::
    SerialBinding()
{
    static SerialRecordBinding<SaveLoadAchievmentStruct> binding("Achievement+SaveLoadAchievmentStruct",
                                                                 false);
    static const bool registered = (binding.Field("isDone", &SaveLoadAchievmentStruct::isDone)
                                        .Field("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter)
                                        .Field("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget)
                                        .Register(),
                                    true);
    (void)registered;
    return binding;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<Achievement::SaveLoadAchievmentStruct>::Type(), true);
} // namespace
