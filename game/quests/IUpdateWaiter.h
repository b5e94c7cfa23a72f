#pragma once

// A waiting task that wants one call a frame, through Updater. (C++ cannot give a class a member
// of its own name, so the interface carries the I and the operation keeps the name.)
class IUpdateWaiter
{
public:
    virtual ~IUpdateWaiter() = default;
    virtual void UpdateWaiter() = 0;
};
