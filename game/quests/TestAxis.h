#pragma once

#include "game/core/SerialTraits.h"

#include <string>

// One control a training step waits for: held in use for HoldTime seconds in all.
struct TestAxis
{
    std::string AxisName; // a virtual axis or button of the controls
    float HoldTime = 2.0f;
    bool CanBeNegative = false;
    bool IsButton = false;
    float CurrentHoldTime = 0.0f;
    bool TestComplete = false;

    static const SerialRecordBinding<TestAxis>& SerialBinding();
};

template <> struct SerialTraits<TestAxis> : SerialRecordTraits<TestAxis>
{
};
