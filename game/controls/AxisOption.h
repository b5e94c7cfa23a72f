#pragma once

// Which directions a widget drives.
enum class AxisOption
{
    Both = 0,
    OnlyHorizontal = 1,
    OnlyVertical = 2,
};

// How a pad turns finger motion into its output.
enum class ControlStyle
{
    Absolute = 0, // direction from where the finger went down
    Relative = 1, // the same, for pads that re-centre
    Swipe = 2,    // direction of this frame's motion
    Look = 3,     // this frame's motion over the larger screen side
};
