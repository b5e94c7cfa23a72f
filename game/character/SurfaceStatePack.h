#pragma once

// What a surface sensor found under and around its body in the last check.
struct SurfaceStatePack
{
    bool AboveGround = false; // the downward ray met ground
    bool AboveWater = false;  // it met a water surface while the body is not in water
    bool InWater = false;     // a water volume holds the sensor
};
