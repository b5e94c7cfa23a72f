#pragma once

#include "game/core/SerialTraits.h"
#include "game/quests/Panel.h"

// One step of a shop training: the screen to open next, and the one it comes from.
struct SubUITask
{
    Panel needPanel = Panel::None;
    Panel requaedPanel = Panel::None;

    static const SerialRecordBinding<SubUITask>& SerialBinding();
};

template <> struct SerialTraits<SubUITask> : SerialRecordTraits<SubUITask>
{
};
