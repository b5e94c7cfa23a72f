#pragma once

// A held state whose changes take effect only at the frame-start latch. Between two latches the live
// state may flip any number of times; after the latch the frame reads the live state as held, and a
// press or release made since the previous latch as an edge, for the whole frame and for every reader.
// A press and release inside one frame therefore still reads as down (and up) for one frame.
class LatchedFlag
{
public:
    void Set(bool pressed)
    {
        if (pressed == live)
            return;
        live = pressed;
        (pressed ? pendingDown : pendingUp) = true;
    }

    void Latch()
    {
        held = live;
        down = pendingDown;
        up = pendingUp;
        pendingDown = false;
        pendingUp = false;
    }

    bool IsHeld() const { return held; }
    bool WentDown() const { return down; }
    bool WentUp() const { return up; }
    bool IsLive() const { return live; } // the state as of the last Set, not yet latched

private:
    bool live = false;
    bool pendingDown = false;
    bool pendingUp = false;
    bool held = false;
    bool down = false;
    bool up = false;
};
