#pragma once

// A component that places or sizes elements (a grid of its children, a fitter of its own size, a
// scroll view's content). The UI system calls ApplyLayout on every enabled controller of an active
// object, parents before children, before it lays the canvas out and before pointer events.
class LayoutController
{
public:
    virtual void ApplyLayout() = 0;

protected:
    ~LayoutController() = default;
};
