#pragma once

// An NPC status that counts the alarms it hears: for tests of what raises an alarm (tests only).

#include "game/population/BaseStatusNPC.h"

class AlarmProbe : public BaseStatusNPC
{
public:
    void OnStatusAlarm(HitEntity* disturber) override
    {
        BaseStatusNPC::OnStatusAlarm(disturber);
        ++alarms;
    }
    int alarms = 0;
};
