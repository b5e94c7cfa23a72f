#pragma once

#include "engine/core/Component.h"

// A mark on the mini-map that follows its object. Hiding leaves the object in place and active.
class MarkForMiniMap : public Component
{
public:
    void ShowIcon() { drawing = true; }
    void HideIcon() { drawing = false; }
    bool IsDrawing() const { return drawing; }

private:
    bool drawing = true;
};
