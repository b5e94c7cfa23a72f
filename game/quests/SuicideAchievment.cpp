#include "game/quests/SuicideAchievment.h"

const SerialType& SerialTraits<SuicideAchievment::DethType>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "SuicideAchievment+DethType", SerialTypeRegistry::GameLibrary,
        {{"None", 0}, {"Drowing", 1}, {"Falling", 2}, {"Explosion", 3}, {"CarAccident", 4}, {"Shooting", 5}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<SuicideAchievment::DethType>::Type(), true);
} // namespace
