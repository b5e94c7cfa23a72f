#pragma once

#include "engine/core/Format.h"

// The spots of the shop's preview room. Documents carry them as numbers; where a spot is named, the
// counter's name begins with the Cyrillic Es (U+0421), as the room's authors spelled it.

enum class PreviewCameraPositions
{
    Counter = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
    WardrobeHead = 4,
    WardrobeLegs = 5,
    GarageRobot = 6,
    CounterHigh = 7, // all Latin
};

enum class PreviewDummyPositions
{
    None = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
};

enum class PreviewItemPositions
{
    None = 0,
    Counter = 1,
    Garage = 2,
};

constexpr EnumName<PreviewCameraPositions> PreviewCameraPositionNames[] = {
    {PreviewCameraPositions::Counter, "\u0421ounter"},
    {PreviewCameraPositions::Wardrobe, "Wardrobe"},
    {PreviewCameraPositions::Weaponry, "Weaponry"},
    {PreviewCameraPositions::Garage, "Garage"},
    {PreviewCameraPositions::WardrobeHead, "WardrobeHead"},
    {PreviewCameraPositions::WardrobeLegs, "WardrobeLegs"},
    {PreviewCameraPositions::GarageRobot, "GarageRobot"},
    {PreviewCameraPositions::CounterHigh, "CounterHigh"},
};

constexpr EnumName<PreviewItemPositions> PreviewItemPositionNames[] = {
    {PreviewItemPositions::None, "None"},
    {PreviewItemPositions::Counter, "\u0421ounter"},
    {PreviewItemPositions::Garage, "Garage"},
};
