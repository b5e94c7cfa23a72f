#pragma once

#include "game/controls/SimTouch.h"

#include <vector>

namespace TouchControls
{
// The fingers the touch controls follow, one per finger id from 0.
class TouchProcessor
{
public:
    explicit TouchProcessor(int fingers);

    void ScanInput();
    int GetTouchCount() const { return static_cast<int>(touches.size()); }
    int GetActiveTouchCount() const;
    SimTouch& GetTouch(int index) { return touches[static_cast<std::size_t>(index)]; }
    const SimTouch& GetTouch(int index) const { return touches[static_cast<std::size_t>(index)]; }

private:
    std::vector<SimTouch> touches;
};
} // namespace TouchControls
