/*
 * Compares the engine's frame number with the one remembered from an earlier call; both questions
 * share that memory, so either one can use up a frame's first answer.
 */
#include "game/core/OneFrameFixedUpdate.h"

#include "engine/core/Time.h"

bool OneFrameFixedUpdate::IsSameFrameCountFrame()
{
    int frame = Time::FrameCount();
    if (frame == prevFrame)
    {
        ++fixedCounts;
        return true;
    }
    fixedCounts = 1;
    prevFrame = frame;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrame()
{
    int frame = Time::FrameCount();
    if (frame == prevFrame)
        return true;
    prevFrame = frame;
    return false;
}
