#pragma once

#include <array>
#include <functional>
#include <string>

// The parts of the player's progress that a profile reset takes, in the order it takes them. Each
// is registered by the folder that owns its keys, from that folder's own file, so the profile
// never reaches up into the subsystems it serves.
enum class ProgressPart
{
    StatNames,          // economy: every stat of StatsList
    WeaponNames,        // weapons: every weapon of WeaponNameList
    QwestNames,         // quests: every quest of QwestProfileList
    SkipTraining,       // core: the skip-training flag
    CompletedTrainings, // quests: the trainings done
    BoughtItems,        // economy: the shop's bought items
    Loadout,            // economy: the stored loadout
    PlayerRelations,    // character: the factions' relations to the player
    PlayerInfo,         // economy: money, experience, levels
};
constexpr int ProgressPartCount = static_cast<int>(ProgressPart::PlayerInfo) + 1;

const char* ProgressPartName(ProgressPart part);

// Who clears each part. The game's own table is Game(); a registration comes from a static
// initialiser in the owner's file:
//   const bool loadoutReset = ProgressResets::Game().Register(ProgressPart::Loadout, "PlayerStoreProfile",
//                                                             [] { PlayerStoreProfile::ClearLoadout(); });
// A part holds one owner: a second is refused with a logged error.
class ProgressResets
{
public:
    using Reset = std::function<void()>;

    static ProgressResets& Game();

    bool Register(ProgressPart part, std::string owner, Reset reset);
    // Every registered part in ProgressPart's order; the caller holds the batch and the save.
    void RunAll() const;
    // The owner of a part; empty when none registered it.
    const std::string& GetOwner(ProgressPart part) const;

private:
    struct Entry
    {
        std::string owner;
        Reset reset;
    };
    std::array<Entry, ProgressPartCount> entries;
};
