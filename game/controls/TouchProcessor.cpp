/*
 * Owns the followed fingers and scans them together, with each finger's id equal to its index.
 */
#include "game/controls/TouchProcessor.h"

#include <algorithm>

namespace TouchControls
{
TouchProcessor::TouchProcessor(int fingers)
{
    for (int id = 0; id < fingers; ++id)
        touches.emplace_back(id);
}

void TouchProcessor::ScanInput()
{
    for (SimTouch& touch : touches)
        touch.ScanInput();
}

int TouchProcessor::GetActiveTouchCount() const
{
    // A finger in its End frame still counts, since only Invalid is inactive.
    return static_cast<int>(std::count_if(touches.begin(), touches.end(),
                                          [](const SimTouch& touch) { return touch.IsActive(); }));
}
} // namespace TouchControls
