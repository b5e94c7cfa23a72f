#include "game/quests/Panel.h"

const SerialType& SerialTraits<Panel>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.GlobalComponent.Qwest.Panel", SerialTypeRegistry::GameLibrary,
        {{"None", 0},
         {"Pause", 1},
         {"Map", 2},
         {"Shop", 3},
         {"Game", 4},
         {"UpgradePanel", 5},
         {"MeleeWeapon", 6}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<Panel>::Type(), true);
} // namespace
