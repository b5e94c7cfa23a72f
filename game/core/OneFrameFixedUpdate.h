#pragma once

// Tells whether several physics steps fall into one frame: a heavy frame runs two or three steps
// back to back, and work that only matters once per drawn picture can skip the repeats.
class OneFrameFixedUpdate
{
public:
    // False on the first call in a frame (the count starts again at 1), true on every further call
    // in the same frame, each of which adds one to FixedCounts.
    bool IsSameFrameCountFrame();
    // The same question without counting: a new frame is remembered, FixedCounts is left alone.
    bool IsSameFrame();
    int FixedCounts() const { return fixedCounts; }

private:
    int prevFrame = -1; // no frame seen yet, so the very first call answers false
    int fixedCounts = 1;
};
