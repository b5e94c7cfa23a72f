#pragma once

// A component that keeps something in screen pixels (a point it glides, a rest place it returns to,
// the screen's size it scales by). When the screen takes a new size the UI system fits the canvases
// to it and lays them out again, then calls OnScreenSizeChanged once on every enabled handler of every
// loaded scene, before the frame's updates: screen positions read there are already the new layout's.
class ScreenSizeHandler
{
public:
    virtual void OnScreenSizeChanged() = 0;

protected:
    ~ScreenSizeHandler() = default;
};
