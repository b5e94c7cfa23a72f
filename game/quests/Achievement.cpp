/*
 * Keeps one achievement's progress record and moves it to and from the profile under the
 * achievement's name. Init must run before LoadAchiev, because the record held at that moment is
 * the default for the read.
 */
#include "game/quests/Achievement.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/BaseProfile.h"

static const bool achievementType = ComponentTypes::Register<Achievement>("Achievement");

const SerialRecordBinding<Achievement::SaveLoadAchievmentStruct>& Achievement::SaveLoadAchievmentStruct::
    SerialBinding()
{
    static SerialRecordBinding<SaveLoadAchievmentStruct> binding("Achievement+SaveLoadAchievmentStruct",
                                                                 false);
    // A static initialiser, so the fields are entered once, on the first call, however often the
    // binding is asked for.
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

void Achievement::Reflect(FieldVisitor& visitor)
{
    visitor.Field("achievementName", achievementName);
    visitor.Field("Rewards", Rewards);
}

void Achievement::Init()
{
    achiveParams = SaveLoadAchievmentStruct();
}

void Achievement::SaveAchiev()
{
    BaseProfile::StoreValue(achiveParams, achievementName);
}

void Achievement::LoadAchiev()
{
    try
    {
        achiveParams = BaseProfile::ResolveValue(achievementName, achiveParams);
    }
    catch (const BaseProfile::StoredKindError&)
    {
        // Only a record of the wrong kind lands here. Storing the starting record at once replaces
        // it, so the next load reads normally; other exceptions pass through to the caller.
        Init();
        SaveAchiev();
    }
}
