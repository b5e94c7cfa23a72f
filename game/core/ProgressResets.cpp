/*
 * Keeps one reset function per progress part in an array indexed by the enum's value, so
 * registration order has no effect on the order RunAll follows.
 */
#include "game/core/ProgressResets.h"

#include "engine/core/Log.h"

const char* ProgressPartName(ProgressPart part)
{
    // Must follow the enum's order; a part added without a name here would yield a null pointer.
    static const char* const names[ProgressPartCount] = {"StatNames",    "WeaponNames",        "QwestNames",
                                                         "SkipTraining", "CompletedTrainings", "BoughtItems",
                                                         "Loadout",      "PlayerRelations",    "PlayerInfo"};
    return names[static_cast<int>(part)];
}

ProgressResets& ProgressResets::Game()
{
    // Made on first use: registrations run from static initialisers in any order of files.
    static ProgressResets game;
    return game;
}

bool ProgressResets::Register(ProgressPart part, std::string owner, Reset reset)
{
    Entry& entry = entries[static_cast<int>(part)];
    // An empty function marks a free slot, so registering an empty reset does not claim the part.
    if (entry.reset)
    {
        Log::Error("ProgressResets: ", ProgressPartName(part), " is already reset by ", entry.owner, "; ",
                   owner, " is not added");
        return false;
    }
    // The owner is moved only here, after the refusal above has had its use of it.
    entry = Entry{std::move(owner), std::move(reset)};
    return true;
}

void ProgressResets::RunAll() const
{
    for (const Entry& entry : entries)
        if (entry.reset)
            entry.reset();
}

const std::string& ProgressResets::GetOwner(ProgressPart part) const
{
    return entries[static_cast<int>(part)].owner;
}
