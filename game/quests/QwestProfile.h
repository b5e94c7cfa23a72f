#pragma once

#include "engine/core/OrderedMap.h"

#include <string>

// The saved quest state, under the member names of QwestProfileList.
class QwestProfile
{
public:
    using StatusRecord = OrderedMap<std::string, bool>;

    // The completed quests' names as keys; only a key's presence counts. Empty by default.
    static StatusRecord QwestStatus();
    static void SetQwestStatus(const StatusRecord& record);
    // Whether the arrow to the followed quest's target shows; on by default.
    static bool QwestArrow();
    static void SetQwestArrow(bool shown);
};
