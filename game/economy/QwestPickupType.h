#pragma once

#include "game/core/SerialTraits.h"

// The kinds of quest item a collect task asks for and a quest pickup carries.
enum class QwestPickupType
{
    Phone = 0,
    Drug = 1,
    Alcohol = 2,
    Ball = 3,
    Book = 4,
    CameraItem = 5,
    Case = 6,
    Cigars = 7,
    CrossItem = 8,
    DocumentsFolder = 9,
    Dynamics = 10,
    FlashCard = 11,
    Hamster = 12,
    KeyCard = 13,
    Nipple = 14,
    Note_book = 15,
    Paper = 16,
};

template <> struct SerialTraits<QwestPickupType> : SerialEnumTraits<QwestPickupType>
{
    static const SerialType& Type();
};
