#pragma once

#include "engine/core/Format.h"

// The quest progress the profile keeps under these member names.
enum class QwestProfileList
{
    QwestStatus = 0,
    QwestArrow = 1,
};

constexpr EnumName<QwestProfileList> QwestProfileListNames[] = {
    {QwestProfileList::QwestStatus, "QwestStatus"},
    {QwestProfileList::QwestArrow, "QwestArrow"},
};
