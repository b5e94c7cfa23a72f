#include "game/core/ProgressResets.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Whatever order the owners' files register in, the reset runs the parts in the table's order.
TEST(ProgressResetsTest, RunsThePartsInTheTablesOrder)
{
    ProgressResets resets;
    std::vector<std::string> ran;
    for (ProgressPart part : {ProgressPart::PlayerInfo, ProgressPart::StatNames, ProgressPart::Loadout})
        resets.Register(part, ProgressPartName(part),
                        [&ran, part] { ran.push_back(ProgressPartName(part)); });

    resets.RunAll();

    EXPECT_EQ(ran, (std::vector<std::string>{"StatNames", "Loadout", "PlayerInfo"}));
}

TEST(ProgressResetsTest, APartHasOneOwner)
{
    ProgressResets resets;
    int first = 0;
    int second = 0;
    resets.Register(ProgressPart::Loadout, "PlayerStoreProfile", [&first] { ++first; });
    LogCapture log;

    EXPECT_FALSE(resets.Register(ProgressPart::Loadout, "Impostor", [&second] { ++second; }));
    resets.RunAll();

    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Loadout is already reset by PlayerStoreProfile; Impostor is not added"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// The game's own table: every part has the owner of its keys, each from the owner's own file.
TEST(ProgressResetsTest, TheGameRegistersEveryPart)
{
    std::vector<std::string> owners;
    for (int part = 0; part < ProgressPartCount; ++part)
        owners.push_back(ProgressResets::Game().GetOwner(static_cast<ProgressPart>(part)));

    EXPECT_EQ(owners, (std::vector<std::string>{
                          "StatsList", "WeaponNameList", "QwestProfileList", "BaseProfile", "TrainingManager",
                          "ShopManager", "PlayerStoreProfile", "FactionsManager", "PlayerInfoManager"}));
}
