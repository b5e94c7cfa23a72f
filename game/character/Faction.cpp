/*
 * Enters the Faction enum in the serial type registry under a fixed name, with each enumerator's
 * name and number. The names and numbers repeat the enum in the header, so a change there has to
 * be made here as well.
 */
#include "game/character/Faction.h"

const SerialType& SerialTraits<Faction>::Type()
{
    // A function-local static registers once, on the first call, so static initialisers of other
    // source files may call Type() in whatever order they run.
    static const SerialType& type =
        SerialTypeRegistry::Instance().RegisterEnum("Game.Character.Faction", SerialTypeRegistry::GameLibrary,
                                                    {{"NoneFaction", 0},
                                                     {"Player", 1},
                                                     {"Civilian", 2},
                                                     {"Gang", 3},
                                                     {"Police", 4},
                                                     {"Military", 5},
                                                     {"Rednecks", 6},
                                                     {"Mafia", 7},
                                                     {"Yakuza", 8},
                                                     {"Transformer", 9},
                                                     {"Boss", 10}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<Faction>::Type(), true);
} // namespace
