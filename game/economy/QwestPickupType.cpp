#include "game/economy/QwestPickupType.h"

const SerialType& SerialTraits<QwestPickupType>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.Items.QwestPickupType", SerialTypeRegistry::GameLibrary,
        {{"Phone", 0},
         {"Drug", 1},
         {"Alcohol", 2},
         {"Ball", 3},
         {"Book", 4},
         {"CameraItem", 5},
         {"Case", 6},
         {"Cigars", 7},
         {"CrossItem", 8},
         {"DocumentsFolder", 9},
         {"Dynamics", 10},
         {"FlashCard", 11},
         {"Hamster", 12},
         {"KeyCard", 13},
         {"Nipple", 14},
         {"Note_book", 15},
         {"Paper", 16}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<QwestPickupType>::Type(), true);
} // namespace
