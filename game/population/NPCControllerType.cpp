/*
 * Gives a controller kind's enumerator name as text; a value outside the enumeration, such as a
 * number cast to it, gives "Unknown".
 */
#include "game/population/NPCControllerType.h"

const char* ToString(NPCControllerType type)
{
    switch (type)
    {
    case NPCControllerType::None:
        return "None";
    case NPCControllerType::Simple:
        return "Simple";
    case NPCControllerType::Smart:
        return "Smart";
    case NPCControllerType::Pedestrian:
        return "Pedestrian";
    case NPCControllerType::Boss:
        return "Boss";
    }
    return "Unknown";
}
