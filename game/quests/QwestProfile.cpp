/*
 * Loads and stores the two quest values of the profile, each with a default for when none is
 * found.
 */
#include "game/quests/QwestProfile.h"

#include "game/core/BaseProfile.h"
#include "game/quests/QwestProfileList.h"

namespace
{
const char* KeyOf(QwestProfileList member)
{
    // The enum value is the index, so the names must keep the enum's order: QwestArrow, 1, takes
    // the second entry.
    return QwestProfileListNames[static_cast<int>(member)].name;
}
} // namespace

QwestProfile::StatusRecord QwestProfile::QwestStatus()
{
    return BaseProfile::ResolveValueOrReplace(KeyOf(QwestProfileList::QwestStatus), StatusRecord());
}

void QwestProfile::SetQwestStatus(const StatusRecord& record)
{
    BaseProfile::StoreValue(record, KeyOf(QwestProfileList::QwestStatus));
}

bool QwestProfile::QwestArrow()
{
    return BaseProfile::ResolveValueOrReplace(KeyOf(QwestProfileList::QwestArrow), true);
}

void QwestProfile::SetQwestArrow(bool shown)
{
    BaseProfile::StoreValue(shown, KeyOf(QwestProfileList::QwestArrow));
}
