#pragma once

#include "engine/input/VirtualAxis.h"
#include "engine/math/Vector2.h"
#include "game/controls/AxisOption.h"

#include <string>

// The horizontal and vertical virtual axes of one on-screen widget: registered while the widget is
// enabled, for the directions its AxisOption uses.
class WidgetAxes
{
public:
    void Create(AxisOption option, const std::string& horizontalName, const std::string& verticalName);
    void Remove();
    void Update(Vector2 value); // the unused direction is left alone
    bool UsesX() const { return useX; }
    bool UsesY() const { return useY; }
    Vector2 GetValue() const { return {horizontal.GetValue(), vertical.GetValue()}; }

private:
    VirtualAxis horizontal;
    VirtualAxis vertical;
    bool useX = false;
    bool useY = false;
};
