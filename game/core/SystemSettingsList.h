#pragma once

#include "engine/core/Format.h"

// The device settings the profile keeps under these member names; the reset of progress leaves
// them alone.
enum class SystemSettingsList
{
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

constexpr EnumName<SystemSettingsList> SystemSettingsListNames[] = {
    {SystemSettingsList::QualityLevel, "QualityLevel"},
    {SystemSettingsList::FarClipPlane, "FarClipPlane"},
    {SystemSettingsList::SoundVolume, "SoundVolume"},
    {SystemSettingsList::MusicVolume, "MusicVolume"},
    {SystemSettingsList::PerformanceDetected, "PerformanceDetected"},
};
