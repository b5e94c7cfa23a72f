/*
 * Registers the enum's names and numbers on the first call and returns that same registry entry
 * afterwards.
 */
#include "game/economy/AbilityType.h"

const SerialType& SerialTraits<AbilityType>::Type()
{
    static const SerialType& type =
        SerialTypeRegistry::Instance().RegisterEnum("Game.Items.AbilityType", SerialTypeRegistry::GameLibrary,
                                                    {{"Active", 0}, {"Passive", 1}, {"Unique", 2}});
    return type;
}
