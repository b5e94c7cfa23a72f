/*
 * Numbers the player's stored integers and pairs each number with its text in a constexpr table,
 * so the name can be looked up from the value.
 */
#pragma once

#include "engine/core/Format.h"

// The player's integer values; each is stored under its member name followed by "PlayerInfo".
enum class PlayerInfoType
{
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
};

// A new enumerator needs its own row here; nothing in this header ties the two lists together.
constexpr EnumName<PlayerInfoType> PlayerInfoTypeNames[] = {
    {PlayerInfoType::Money, "Money"},
    {PlayerInfoType::Gems, "Gems"},
    {PlayerInfoType::Experience, "Experience"},
    {PlayerInfoType::LvL, "LvL"},
    {PlayerInfoType::VipLvL, "VipLvL"},
    {PlayerInfoType::UpgradePoints, "UpgradePoints"},
    {PlayerInfoType::AllReceivedGems, "AllReceivedGems"},
    {PlayerInfoType::TotalReceivedMoney, "TotalReceivedMoney"},
    {PlayerInfoType::TotalSpentMoney, "TotalSpentMoney"},
    {PlayerInfoType::TotalTimeInGame, "TotalTimeInGame"},
};
