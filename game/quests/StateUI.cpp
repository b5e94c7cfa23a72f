#include "game/quests/StateUI.h"

// The second name is "Аttack" with the Cyrillic capital A, written as its UTF-8 bytes so that no
// editor can quietly turn it Latin.
const SerialType& SerialTraits<StateUI>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.GlobalComponent.Qwest.StateUI", SerialTypeRegistry::GameLibrary,
        {{"Move", 0}, {"\xD0\x90ttack", 1}, {"SuperKick", 2}, {"JosticAim", 3}, {"JosticMove", 4}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<StateUI>::Type(), true);
} // namespace
